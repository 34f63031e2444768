#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Validates command-line descriptions against the committed JSON Schema, with a real
validator, and checks that the schema would catch a broken one.

    check_description.py SCHEMA DESCRIPTION...
"""
import copy
import json
import sys

import jsonschema


def broken_copies(description):
    """Descriptions the schema must refuse, each with what is wrong with it."""
    command = description["command"]
    arg = next(a for c in walk(command) for a in c["args"] if not a["positional"])

    def mutated(name, change):
        d = copy.deepcopy(description)
        change(d, next(a for c in walk(d["command"]) for a in c["args"] if a["id"] == arg["id"]))
        return name, d

    return [
        mutated("a newer schema", lambda d, a: d.update(schema=2)),
        mutated("an argument without its help", lambda d, a: a.pop("help")),
        mutated("an unknown member", lambda d, a: a.update(colour="red")),
        mutated("a named argument marked positional", lambda d, a: a.update(positional=True)),
        mutated("a short name of two characters", lambda d, a: a.update(short="ab")),
        mutated("an unknown action", lambda d, a: a.update(action="toggle")),
        mutated("a range without its max", lambda d, a: a.update(range={"min": 1})),
        mutated("a command without a name", lambda d, a: d["command"].update(name="")),
    ]


def walk(command):
    yield command
    for child in command["subcommands"]:
        yield from walk(child)


def main():
    schema_path, *paths = sys.argv[1:]
    with open(schema_path, encoding="utf-8") as f:
        schema = json.load(f)
    validator_class = jsonschema.validators.validator_for(schema)
    validator_class.check_schema(schema)
    validator = validator_class(schema)
    failures = 0
    for path in paths:
        with open(path, encoding="utf-8") as f:
            description = json.load(f)
        errors = sorted(validator.iter_errors(description), key=lambda e: list(e.absolute_path))
        for error in errors[:10]:
            print(f"{path}: {'/'.join(map(str, error.absolute_path))}: {error.message}")
        failures += bool(errors)
        for name, broken in broken_copies(description):
            if validator.is_valid(broken):
                print(f"{path}: the schema accepts {name}")
                failures += 1
    if failures:
        sys.exit(1)
    print(f"{len(paths)} descriptions valid under {schema_path}")


if __name__ == "__main__":
    main()
