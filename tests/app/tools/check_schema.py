#!/usr/bin/env python3
"""Checks every JSON file of a content folder against the schema `skirmish types --schema` wrote.

usage: check_schema.py SCHEMA CONTENT_DIR
       check_schema.py --defaults SCHEMA    checks that each default the schema gives is valid under it
Prints one line per problem (file, JSON path, message) and exits 1 when there is any.
"""
import json
import pathlib
import sys

import jsonschema


def check_defaults(schema) -> int:
    problems = checked = 0

    def walk(node, at):
        nonlocal problems, checked
        if isinstance(node, dict):
            if "default" in node:
                sub = {k: v for k, v in node.items() if k != "default"}
                sub["$defs"] = schema["$defs"]
                for err in jsonschema.Draft202012Validator(sub).iter_errors(node["default"]):
                    print(f"{at}: default {json.dumps(node['default'])}: {err.message[:300]}")
                    problems += 1
                checked += 1
            for k, v in node.items():
                if k != "default":
                    walk(v, f"{at}/{k}")
        elif isinstance(node, list):
            for i, v in enumerate(node):
                walk(v, f"{at}/{i}")

    walk(schema, "")
    print(f"{checked} defaults checked, {problems} problems")
    return 1 if problems or not checked else 0


def main() -> int:
    if sys.argv[1] == "--defaults":
        return check_defaults(json.loads(pathlib.Path(sys.argv[2]).read_text()))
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
