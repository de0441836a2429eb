#!/usr/bin/env python3
"""Checks every workflow under .github/workflows/ for the mistakes that only show on the runner.

    python3 scripts/check-workflows.py [FILE ...]

The workflow runs on GitHub only, so a misspelt key or a broken expression would otherwise be found an
hour into a Windows run, or never (an unknown key is often ignored in silence). Checked: the file reads as
YAML; workflow, job and step keys are ones GitHub knows; every job has runs-on and steps; every step
either uses an action pinned to a version or runs a command, with the keys that go with it; step ids are
unique and every steps.<id> an expression names is an earlier step of the same job; every ${{ is closed.
"""
import glob
import os
import re
import sys

import yaml

WORKFLOW_KEYS = {"name", "run-name", "on", "permissions", "env", "defaults", "concurrency", "jobs"}
JOB_KEYS = {"name", "needs", "permissions", "if", "runs-on", "environment", "concurrency", "outputs",
            "env", "defaults", "steps", "timeout-minutes", "strategy", "continue-on-error",
            "container", "services"}
STEP_KEYS = {"id", "if", "name", "uses", "run", "shell", "with", "env", "continue-on-error",
             "timeout-minutes", "working-directory"}
RUN_ONLY = {"shell", "working-directory"}
ACTION = re.compile(r"^[\w.-]+/[\w.-]+(/[\w./-]+)?@[\w.-]+$|^\./|^docker://")
STEP_REFERENCE = re.compile(r"\bsteps\.([\w-]+)\.")
EXPRESSION = re.compile(r"\$\{\{.*?\}\}", re.S)


def strings(value):
    if isinstance(value, str):
        yield value
    elif isinstance(value, dict):
        for item in value.values():
            yield from strings(item)
    elif isinstance(value, list):
        for item in value:
            yield from strings(item)


def check_step(where, step, earlier_ids):
    problems = []
    if not isinstance(step, dict):
        return [f"{where}: not a mapping"]
    problems += [f"{where}: unknown key '{key}'" for key in sorted(set(step) - STEP_KEYS)]
    if ("uses" in step) == ("run" in step):
        problems.append(f"{where}: needs exactly one of uses and run")
    if "uses" in step:
        if not ACTION.match(str(step["uses"])):
            problems.append(f"{where}: uses '{step['uses']}' names no version (owner/name@ref)")
        problems += [f"{where}: '{key}' goes with run, not uses" for key in sorted(RUN_ONLY & set(step))]
    if "run" in step and "with" in step:
        problems.append(f"{where}: 'with' goes with uses, not run")
    for text in strings({key: value for key, value in step.items() if key != "run"}):
        problems += [f"{where}: steps.{name} is no earlier step of this job"
                     for name in STEP_REFERENCE.findall(text) if name not in earlier_ids]
    return problems


def check_workflow(path):
    with open(path, encoding="utf-8") as source:
        text = source.read()
    try:
        workflow = yaml.safe_load(text)
    except yaml.YAMLError as error:
        return [f"{path}: not YAML: {error}"]
    if not isinstance(workflow, dict):
        return [f"{path}: not a mapping"]
    # YAML 1.1 reads the key `on` as true.
    if True in workflow:
        workflow["on"] = workflow.pop(True)
    problems = [f"{path}: unknown key '{key}'" for key in sorted(set(workflow) - WORKFLOW_KEYS)]
    problems += [f"{path}: no '{key}'" for key in ("on", "jobs") if key not in workflow]
    problems += [f"{path}: an expression is not closed: {value.strip()}"
                 for value in strings(workflow) if "${{" in EXPRESSION.sub("", value)]
    for job_name, job in (workflow.get("jobs") or {}).items():
        where = f"{path}: job {job_name}"
        if not isinstance(job, dict):
            problems.append(f"{where}: not a mapping")
            continue
        problems += [f"{where}: unknown key '{key}'" for key in sorted(set(job) - JOB_KEYS)]
        problems += [f"{where}: no '{key}'" for key in ("runs-on", "steps") if key not in job]
        ids = set()
        for number, step in enumerate(job.get("steps") or [], start=1):
            label = step.get("name", number) if isinstance(step, dict) else number
            problems += check_step(f"{where}, step '{label}'", step, ids)
            if isinstance(step, dict) and "id" in step:
                if step["id"] in ids:
                    problems.append(f"{where}: step id '{step['id']}' twice")
                ids.add(step["id"])
    return problems


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    paths = sys.argv[1:] or sorted(glob.glob(os.path.join(root, ".github", "workflows", "*.yml")))
    if not paths:
        sys.exit("no workflow found")
    failed = False
    for path in paths:
        problems = check_workflow(path)
        print("\n".join(problems) if problems else f"valid: {os.path.relpath(path, root)}")
        failed = failed or bool(problems)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
