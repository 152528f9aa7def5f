"""The report as a browser gets it: qav-text report's pages parsed by a real HTML parser
(html5lib, strictly: any parse error fails), self-contained and with every link inside the page;
then, with --browser, opened by headless Chromium, which prints one to PDF and takes a
screenshot: the browser must report nothing about the page, the page it loaded must hold every
group's section (the largest mission's too, whose print time is shown), and the map's marks must
be drawn in the groups' colours where the map is.

    page_test.py QAV_TEXT EXAMPLES_DIR [--browser] [--screenshot PNG]

--screenshot keeps a small copy of the screenshot (the README's picture). Without Chromium the
browser part exits with 77, which CTest counts as skipped."""
import os
import re
import struct
import subprocess
import sys
import tempfile

import html5lib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import browser  # noqa: E402

SKIPPED = 77
XHTML = "{http://www.w3.org/1999/xhtml}"
SVG = "{http://www.w3.org/2000/svg}"
# Elements that would load or run something.
FORBIDDEN = {"script", "link", "img", "iframe", "object", "embed", "audio", "video", "source",
             "base", "form", "image", "use", "foreignObject"}

# Offsets in a mission file: the first group's record, its designator and its first start
# condition (condition, target type, target).
GROUPS_AT = 456
NAME_AT = 2
START1_AT = 0x4C


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def make_report(qav_text, mission, out, *groups):
    args = [qav_text, "report", mission, "-o", out]
    for g in groups:
        args += ["--group", str(g)]
    subprocess.run(args, check=True)
    with open(out, "rb") as f:
        return f.read()


def special_mission(examples, work):
    """A sample whose first group has a name to escape and a start condition on a group that does
    not exist."""
    with open(os.path.join(examples, "PATROL.TIE"), "rb") as f:
        data = bytearray(f.read())
    name = b"A&B<1>\x82\x01".ljust(12, b"\0")
    data[GROUPS_AT + NAME_AT:GROUPS_AT + NAME_AT + 12] = name
    data[GROUPS_AT + START1_AT:GROUPS_AT + START1_AT + 3] = bytes([2, 1, 50])
    path = os.path.join(work, "SPECIAL.TIE")
    with open(path, "wb") as f:
        f.write(data)
    return path


def random_mission(work, seed, groups=6, messages=4):
    """A mission of random bytes: any text, code and reference the file can hold."""
    import random
    rng = random.Random(seed)
    size = 456 + 292 * groups + 90 * messages + 84 + 818 + 16
    data = bytearray(rng.getrandbits(8) if rng.random() < 0.7 else 0 for _ in range(size))
    data[0:6] = struct.pack("<hhh", -1, groups, messages)
    path = os.path.join(work, "RANDOM%d.TIE" % seed)
    with open(path, "wb") as f:
        f.write(data)
    return path


def local(tag):
    return tag.split("}", 1)[-1] if isinstance(tag, str) else ""


def check_page(name, page):
    """Parses the page strictly and checks that it is whole and self-contained."""
    parser = html5lib.HTMLParser(strict=True, namespaceHTMLElements=True)
    try:
        doc = parser.parse(page)
    except html5lib.html5parser.ParseError as e:
        fail("%s: not well-formed HTML: %s" % (name, e))
    ids, links = [], []
    for el in doc.iter():
        tag = local(el.tag)
        if tag in FORBIDDEN:
            fail("%s: a <%s> element" % (name, tag))
        for attr, value in el.attrib.items():
            attr = local(attr)
            if attr == "id":
                ids.append(value)
            if attr in ("src", "srcset", "data", "action") or attr.startswith("on"):
                fail("%s: <%s %s=...>" % (name, tag, attr))
            if attr == "href":
                if not value.startswith("#"):
                    fail("%s: a link out of the page: %s" % (name, value))
                links.append(value[1:])
            if "url(" in value:
                fail("%s: a url() in <%s %s>" % (name, tag, attr))
        if tag == "style":
            # The style sheet may name parts of the page (the map's markers), nothing else.
            sheet = el.text or ""
            if "@import" in sheet or re.search(r"url\((?!#)", sheet):
                fail("%s: the style sheet loads something" % name)
            links += re.findall(r"url\(#([^)]*)\)", sheet)
    if len(ids) != len(set(ids)):
        fail("%s: ids that repeat" % name)
    for target in links:
        if target not in ids:
            fail("%s: a link to #%s, which the page does not have" % (name, target))
    head = doc.find(XHTML + "head")
    metas = {m.get("name") or m.get("http-equiv") or "charset": m for m in head.iter(XHTML + "meta")}
    if not metas.get("generator", {}).get("content", "").startswith("qav "):
        fail("%s: no generator marker in the head" % name)
    if "Content-Security-Policy" not in metas:
        fail("%s: no content policy" % name)
    return doc


def map_colours(doc):
    """The colours the map's groups are drawn in: those of their IFF's class in the style sheet."""
    sheet = "".join(el.text or "" for el in doc.iter(XHTML + "style"))
    colours = dict(re.findall(r"\.(iff\d+) \{ fill: (#[0-9a-f]{6});", sheet))
    return {colours[c] for g in doc.iter(SVG + "g") for c in (g.get("class") or "").split()
            if c in colours and "group" in g.get("class").split()}


def group_headings(doc):
    """The headings of the groups' sections ("FG 3 Red: T/F, Imperial Contents"), as text."""
    return [re.sub(r"\s+", " ", "".join(a.find(XHTML + "h3").itertext())).strip()
            for a in doc.iter(XHTML + "article")]


def png_pixels(path):
    from PIL import Image
    return Image.open(path).convert("RGB")


def black_box(img):
    """The box of the first map's black background: the first rows that are mostly black (the
    page's text is not pure black, and the swatches' borders are short), through lines of the
    drawing that cross the map (a few rows at a time)."""
    w, h = img.size
    px = img.load()
    top = bottom = None
    left, right = w, 0
    for y in range(h):
        black = [x for x in range(0, w, 2) if px[x, y] == (0, 0, 0)]
        if len(black) * 2 > w // 3:
            if top is None:
                top = y
            bottom = y
            left, right = min(left, black[0]), max(right, black[-1])
        elif top is not None and y - bottom > 4:
            break
    return None if top is None else (left, top, right + 1, bottom + 1)


def check_screenshot(name, path, colours):
    img = png_pixels(path)
    box = black_box(img)
    if box is None:
        fail("%s: no map in the screenshot" % name)
    counts = {c: 0 for c in colours}
    wanted = {tuple(int(c[i:i + 2], 16) for i in (1, 3, 5)): c for c in colours}
    crop = img.crop(box)
    for count, rgb in crop.getcolors(maxcolors=1 << 20) or []:
        if rgb in wanted:
            counts[wanted[rgb]] += count
    for colour, n in counts.items():
        if n < 20:
            fail("%s: the map shows %d pixels of %s, a group's colour" % (name, n, colour))
    return img, box


def check_pdf(name, path):
    with open(path, "rb") as f:
        data = f.read()
    if not data.startswith(b"%PDF-"):
        fail("%s: the browser printed no PDF" % name)
    if data.count(b"/Type /Page") - data.count(b"/Type /Pages") < 1:
        fail("%s: the PDF has no page" % name)


def save_small(img, box, out):
    """The top of the page down to the end of the first map, in 256 colours."""
    from PIL import Image
    top = img.crop((0, 0, img.size[0], min(img.size[1], box[3] + 16)))
    top.quantize(colors=256, method=Image.Quantize.FASTOCTREE).save(out, optimize=True)


def browser_self_test(work):
    """A page that loads an image and runs a script must be reported, or the check sees nothing."""
    bad = os.path.join(work, "bad.html")
    with open(bad, "w") as f:
        f.write('<!DOCTYPE html><html><head><meta charset="utf-8"><meta http-equiv='
                '"Content-Security-Policy" content="default-src \'none\'"><title>x</title></head>'
                '<body><img src="missing.png"><script>console.error(1)</script></body></html>')
    if not browser.run(bad, screenshot=os.path.join(work, "bad.png")):
        fail("the browser reported nothing for a page that loads an image and runs a script")


def main(argv):
    qav_text, examples = argv[1], argv[2]
    with_browser = "--browser" in argv
    keep = argv[argv.index("--screenshot") + 1] if "--screenshot" in argv else None
    if with_browser and not browser.available():
        print("SKIP: no %s" % browser.CHROMIUM)
        return SKIPPED
    with tempfile.TemporaryDirectory(prefix="qav-report-") as work:
        pages = []
        special = special_mission(examples, work)
        if with_browser:
            runs = [("PATROL.TIE", os.path.join(examples, "PATROL.TIE"), ()),
                    ("SPECIAL.TIE --group 1", special, (1,)),
                    ("LARGEST.TIE", os.path.join(examples, "LARGEST.TIE"), ())]
        else:
            runs = [(f, os.path.join(examples, f), ()) for f in sorted(os.listdir(examples))
                    if f.lower().endswith(".tie")]
            runs += [("PATROL.TIE --group 1 --group 3", os.path.join(examples, "PATROL.TIE"), (1, 3))]
            runs += [("random mission %d" % seed, random_mission(work, seed), ()) for seed in range(8)]
            runs += [("SPECIAL.TIE", special, ())]
        for i, (name, mission, groups) in enumerate(runs):
            out = os.path.join(work, "page%d.html" % i)
            page = make_report(qav_text, mission, out, *groups)
            doc = check_page(name, page)
            pages.append((name, out, doc, page))
        special_page = [p for n, _, _, p in pages if n.startswith("SPECIAL.TIE")][-1]
        if b"A&amp;B&lt;1&gt;\xc3\xa9\xe2\x98\xba" not in special_page or b"FG &lt;51&gt;" not in special_page:
            fail("SPECIAL.TIE: the escaped name or the dangling marker is missing")
        if not with_browser:
            print("%d pages parsed: well-formed, self-contained, every link inside" % len(pages))
            return 0
        browser_self_test(work)
        for name, out, doc, page in pages:
            shot, pdf = out + ".png", out + ".pdf"
            errors = browser.run(out, screenshot=None if name == "LARGEST.TIE" else shot, pdf=pdf)
            if errors:
                fail("%s: the browser reported:\n  %s" % (name, "\n  ".join(errors)))
            check_pdf(name, pdf)
            # The page the browser printed holds every group's section.
            headings = group_headings(doc)
            printed = group_headings(html5lib.parse(browser.dom(out), namespaceHTMLElements=True))
            if not headings or printed != headings:
                missing = [h for h in headings if h not in printed]
                fail("%s: group headings missing in the browser's page: %s" % (name, missing[:5]))
            print("%s: %d bytes, printed to PDF in %.1f s (%d bytes), %d group headings" % (
                name, len(page), browser.last_pdf_seconds, os.path.getsize(pdf), len(headings)))
            if name == "LARGEST.TIE":
                continue  # its map lies far below the screenshot, past the long contents
            img, box = check_screenshot(name, shot, map_colours(doc))
            if keep and name == "PATROL.TIE":
                save_small(img, box, keep)
        print("%d pages opened in Chromium: no error, printed, the map drawn" % len(pages))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
