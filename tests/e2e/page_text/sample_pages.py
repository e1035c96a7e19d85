"""Every page of every text the main menu links to, as the headless `page`
command gives it, against the readable source of that text.

    sample_pages.py PROGRAM ARCHIVE TEXTS_DIR WORK_DIR

The source's markup is taken off here, independently of the converter: the
title, then for each page its 18 lines with the colour and picture commands
gone, each link as its label where it stands, the escaped characters as
themselves and the blanks at the end of a line dropped.
"""
import os
import re
import shutil
import subprocess
import sys

LINES_PER_PAGE = 18
LINK = re.compile(r"\[\[([^|\]]*)\|([^\]]*)\]\]")
COMMAND = re.compile(r"\{(?:[0-9]|pic [^}]*)\}")
ESCAPED = re.compile(r"\\([{}\[\]\\])")


def shown_line(source_line):
    # Escaped characters first stand for placeholders, so that the markup
    # patterns never see them.
    held = []

    def hold(match):
        held.append(match.group(1))
        return "\0%d\0" % (len(held) - 1)

    line = ESCAPED.sub(hold, source_line)
    line = COMMAND.sub("", line)
    line = LINK.sub(lambda m: m.group(2), line)
    line = re.sub(r"\0(\d+)\0", lambda m: held[int(m.group(1))], line)
    return line.rstrip(" ")


def read_source(path):
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    lines = [line.rstrip("\r") for line in lines]
    body = []
    for line in lines[1:]:
        if line.rstrip() == "{newpage}":
            while len(body) % LINES_PER_PAGE:
                body.append("")
        else:
            body.append(shown_line(line))
    while len(body) % LINES_PER_PAGE or not body:
        body.append("")
    pages = [body[i:i + LINES_PER_PAGE] for i in range(0, len(body), LINES_PER_PAGE)]
    return lines[0].strip(" "), pages


def menu_targets(menu_source):
    with open(menu_source, encoding="utf-8") as f:
        text = f.read()
    return [m.group(1).split(":")[0] for m in LINK.finditer(ESCAPED.sub("", text))]


def expected_page(title, pages, number):
    lines = [title, "%03d/%03d" % (number, len(pages))] + pages[number - 1]
    return "".join(line + "\n" for line in lines)


def main():
    program, archive, texts, work = (os.path.abspath(arg) for arg in sys.argv[1:5])
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(os.path.join(work, "c"))
    shutil.copy(archive, work)

    cases = [("FOMENU", 1)]  # (text, page) in the order the script visits them
    script = ["wait 6000", "page FOMENU_1.txt"]
    for target in menu_targets(os.path.join(texts, "FOMENU.txt")):
        name = target[:-4] if target.endswith(".TXT") else None
        if name and os.path.exists(os.path.join(texts, name + ".txt")):
            _, pages = read_source(os.path.join(texts, name + ".txt"))
            script.append("key Enter")
            for number in range(1, len(pages) + 1):
                script.append("page %s_%d.txt" % (name, number))
                cases.append((name, number))
                if number < len(pages):
                    script.append("key PgDn")
            script.append("key Backspace")
        script.append("key Down")
    with open(os.path.join(work, "script.txt"), "w") as f:
        f.write("\n".join(script) + "\n")

    env = dict(os.environ, XDG_DATA_HOME=os.path.join(work, "data"), XDG_CONFIG_HOME=os.path.join(work, "config"))
    run = subprocess.run([program, "--headless", "--drive-c=" + os.path.join(work, "c"),
                          "--shots=" + os.path.join(work, "out"), "--script=script.txt"],
                         cwd=work, env=env, capture_output=True)
    if run.returncode != 0:
        print("the program ended with %d: %s" % (run.returncode, run.stderr.decode(errors="replace")))
        return 1

    failures = 0
    for name, number in cases:
        title, pages = read_source(os.path.join(texts, name + ".txt"))
        want = expected_page(title, pages, number)
        path = os.path.join(work, "out", "%s_%d.txt" % (name, number))
        try:
            with open(path, encoding="utf-8") as f:
                got = f.read()
        except OSError as error:
            print("%s page %d: %s" % (name, number, error))
            failures += 1
            continue
        if got != want:
            failures += 1
            got_lines, want_lines = got.split("\n"), want.split("\n")
            for i, (g, w) in enumerate(zip(got_lines, want_lines)):
                if g != w:
                    print("%s page %d, line %d of the page text:\n  shown:  %r\n  source: %r" % (name, number, i + 1, g, w))
                    break
            else:
                print("%s page %d: %d lines shown, %d in the source" % (name, number, len(got_lines), len(want_lines)))
    print("%d pages of %d texts, %d differ" % (len(cases), len({c[0] for c in cases}), failures))
    return 1 if failures or len(cases) < 2 else 0


if __name__ == "__main__":
    sys.exit(main())
