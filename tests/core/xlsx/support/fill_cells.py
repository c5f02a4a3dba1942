#!/usr/bin/env python3
"""Writes cells into a workbook's first sheet with openpyxl, as a client answering in a
spreadsheet would, and saves a copy whose texts are shared strings, as spreadsheet applications
store them. Usage: fill_cells.py BOOK.xlsx OUT.xlsx < CELLS.json, where CELLS maps references to a
text, a number, {"date": "YYYY-MM-DD"} or null (clears the cell)."""
import datetime
import json
import re
import sys
import zipfile

import openpyxl

SHEET = "xl/worksheets/sheet1.xml"
INLINE_CELL = re.compile(r'<c ([^>]*?)t="inlineStr"([^>]*)><is>(.*?)</is></c>', re.S)


def to_shared_strings(path):
    """openpyxl writes inline strings; move them into xl/sharedStrings.xml."""
    with zipfile.ZipFile(path) as book:
        parts = [(info, book.read(info.filename)) for info in book.infolist()]
    strings = []

    def shared(match):
        strings.append(match.group(3))
        return '<c %st="s"%s><v>%d</v></c>' % (match.group(1), match.group(2), len(strings) - 1)

    out = []
    for info, data in parts:
        text = data.decode("utf-8") if info.filename.endswith((".xml", ".rels")) else None
        if info.filename == SHEET:
            text = INLINE_CELL.sub(shared, text)
        elif info.filename == "[Content_Types].xml":
            text = text.replace("</Types>", '<Override PartName="/xl/sharedStrings.xml" ContentType='
                                '"application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml"/></Types>')
        elif info.filename == "xl/_rels/workbook.xml.rels":
            text = text.replace("</Relationships>", '<Relationship Id="rIdShared" Type="http://schemas.openxmlformats.org/'
                                'officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/></Relationships>')
        out.append((info.filename, text.encode("utf-8") if text is not None else data))
    table = ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n<sst xmlns="http://schemas.openxmlformats.org/'
             'spreadsheetml/2006/main" count="%d" uniqueCount="%d">%s</sst>'
             % (len(strings), len(strings), "".join("<si>%s</si>" % s for s in strings)))
    out.append(("xl/sharedStrings.xml", table.encode("utf-8")))
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as book:
        for name, data in out:
            book.writestr(name, data)


def main(path, out):
    cells = json.load(sys.stdin)
    book = openpyxl.load_workbook(path)
    sheet = book.worksheets[0]
    for reference, value in cells.items():
        if isinstance(value, dict) and "date" in value:
            sheet[reference] = datetime.datetime.strptime(value["date"], "%Y-%m-%d")
            sheet[reference].number_format = "dd/mm/yyyy"
        else:
            sheet[reference] = value
    book.save(out)
    to_shared_strings(out)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
