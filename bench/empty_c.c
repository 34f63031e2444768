// SPDX-License-Identifier: MIT
/* File: bench/empty_c.c
 *
 * The floor of bench/complete_process.sh: a C program that does nothing, so it loads
 * only the C library. What vesk-parse takes beyond it is what a Tab press pays for
 * being a C++ program on the engine. */
int main(void) { return 0; }
