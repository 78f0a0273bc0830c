#!/usr/bin/env python3
"""Reads an .xlsx file as a spreadsheet would and prints it as JSON: for each sheet its
name, its rows of cell texts, the frozen rows, the filter's range, the column widths and,
for each cell, whether its font is bold, its font's name and its number format."""
import json
import re
import sys
import zipfile
import xml.etree.ElementTree as ET

NS = {
    "m": "http://schemas.openxmlformats.org/spreadsheetml/2006/main",
    "r": "http://schemas.openxmlformats.org/officeDocument/2006/relationships",
    "rel": "http://schemas.openxmlformats.org/package/2006/relationships",
}
R_ID = "{http://schemas.openxmlformats.org/officeDocument/2006/relationships}id"


def unescape(text):
    # OOXML writes characters XML cannot hold as _xHHHH_ (and a literal "_x" as _x005F_).
    return re.sub(r"_x([0-9A-Fa-f]{4})_", lambda m: chr(int(m.group(1), 16)), text)


def text_of(element):
    if element is None:
        return ""
    return unescape("".join(t.text or "" for t in element.iter("{%s}t" % NS["m"])))


def column_index(ref):
    letters = re.match(r"[A-Z]+", ref).group(0)
    n = 0
    for ch in letters:
        n = n * 26 + (ord(ch) - 64)
    return n - 1


def main(path):
    z = zipfile.ZipFile(path)
    book = ET.fromstring(z.read("xl/workbook.xml"))
    rels = ET.fromstring(z.read("xl/_rels/workbook.xml.rels"))
    targets = {r.get("Id"): r.get("Target") for r in rels.findall("rel:Relationship", NS)}
    shared = []
    if "xl/sharedStrings.xml" in z.namelist():
        for si in ET.fromstring(z.read("xl/sharedStrings.xml")).findall("m:si", NS):
            shared.append(text_of(si))
    styles = ET.fromstring(z.read("xl/styles.xml"))
    fonts = []
    for f in styles.find("m:fonts", NS).findall("m:font", NS):
        name = f.find("m:name", NS)
        fonts.append({"bold": f.find("m:b", NS) is not None,
                      "name": name.get("val") if name is not None else ""})
    xfs = [(int(x.get("fontId", 0)), int(x.get("numFmtId", 0)))
           for x in styles.find("m:cellXfs", NS).findall("m:xf", NS)]
    out = []
    for sheet in book.find("m:sheets", NS).findall("m:sheet", NS):
        target = targets[sheet.get(R_ID)]
        xml = ET.fromstring(z.read("xl/" + target.lstrip("/").replace("xl/", "")))
        rows, formats = [], []
        for row in xml.iter("{%s}row" % NS["m"]):
            r = int(row.get("r")) - 1
            while len(rows) <= r:
                rows.append([])
                formats.append([])
            for c in row.findall("m:c", NS):
                i = column_index(c.get("r"))
                kind = c.get("t")
                if kind == "inlineStr":
                    value = text_of(c.find("m:is", NS))
                elif kind == "s":
                    value = shared[int(c.find("m:v", NS).text)]
                else:
                    v = c.find("m:v", NS)
                    value = {"number": v.text} if v is not None else ""
                while len(rows[r]) <= i:
                    rows[r].append("")
                    formats[r].append(None)
                rows[r][i] = value
                font, numfmt = xfs[int(c.get("s", 0))]
                formats[r][i] = {"bold": fonts[font]["bold"], "font": fonts[font]["name"],
                                 "numFmt": numfmt}
        pane = xml.find(".//m:pane", NS)
        flt = xml.find("m:autoFilter", NS)
        cols = [{"min": int(c.get("min")), "max": int(c.get("max")),
                 "width": float(c.get("width"))}
                for c in xml.findall("m:cols/m:col", NS)]
        out.append({"name": sheet.get("name"), "rows": rows, "formats": formats,
                    "frozenRows": int(float(pane.get("ySplit", 0))) if pane is not None else 0,
                    "autoFilter": flt.get("ref") if flt is not None else "",
                    "cols": cols})
    json.dump(out, sys.stdout, ensure_ascii=False)


if __name__ == "__main__":
    main(sys.argv[1])
