#!/usr/bin/env python3
"""Checks every JSON file of a content folder against the schema `skirmish types --schema` wrote.

usage: check_schema.py SCHEMA CONTENT_DIR
Prints one line per problem (file, JSON path, message) and exits 1 when there is any.
"""
import json
import pathlib
import sys

import jsonschema


def main() -> int:
    schema = json.loads(pathlib.Path(sys.argv[1]).read_text())
    validator = jsonschema.Draft202012Validator(schema)
    problems = 0
    files = sorted(pathlib.Path(sys.argv[2]).rglob("*.json"))
    for f in files:
        doc = json.loads(f.read_text())
        for err in validator.iter_errors(doc):
            # oneOf failures are deep: show the most specific cause.
            best = jsonschema.exceptions.best_match([err])
            print(f"{f}: at /{'/'.join(str(p) for p in best.absolute_path)}: {best.message[:300]}")
            problems += 1
    print(f"{len(files)} files checked, {problems} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
