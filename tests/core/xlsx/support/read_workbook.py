#!/usr/bin/env python3
"""Prints what openpyxl reads from a workbook as JSON: sheets, cells (formula or value, cached
value, style), merges, panes, columns, images, filters, validations, defined names and the
document properties. Usage: read_workbook.py BOOK.xlsx"""
import json
import sys

import openpyxl


def colour(c):
    if c is None or c.type != "rgb":
        return None
    return c.rgb


def edge(side):
    return {"style": side.style, "color": colour(side.color)} if side is not None and side.style else None


def style_of(cell):
    f, fill, b, a = cell.font, cell.fill, cell.border, cell.alignment
    return {
        "numberFormat": cell.number_format,
        "font": {"name": f.name, "size": f.sz, "bold": bool(f.b), "color": colour(f.color)},
        "fill": {"pattern": fill.fill_type, "fg": colour(fill.fgColor) if fill.fill_type else None},
        "border": {"left": edge(b.left), "right": edge(b.right), "top": edge(b.top), "bottom": edge(b.bottom)},
        "alignment": {"horizontal": a.horizontal, "vertical": a.vertical, "wrap": bool(a.wrap_text)},
    }


def value(v):
    if v is None or isinstance(v, (int, float, str, bool)):
        return v
    return str(v)


def main(path):
    book = openpyxl.load_workbook(path)
    cached = openpyxl.load_workbook(path, data_only=True)
    out = {"sheets": [], "definedNames": [], "properties": {}}
    for sheet, values in zip(book.worksheets, cached.worksheets):
        cells = {}
        for row in sheet.iter_rows():
            for cell in row:
                if cell.value is None and cell.style_id == 0:
                    continue
                cells[cell.coordinate] = {
                    "value": value(cell.value),
                    "cached": value(values[cell.coordinate].value),
                    "dataType": cell.data_type,
                    "style": style_of(cell),
                }
        columns = {}
        for key, dim in sheet.column_dimensions.items():
            columns[key] = {"min": dim.min, "max": dim.max, "width": dim.width, "hidden": bool(dim.hidden)}
        images = []
        for image in sheet._images:
            anchor = image.anchor
            entry = {"type": type(anchor).__name__, "format": image.format}
            entry["from"] = {"col": anchor._from.col, "colOff": anchor._from.colOff, "row": anchor._from.row, "rowOff": anchor._from.rowOff}
            if getattr(anchor, "ext", None) is not None:
                entry["ext"] = {"cx": anchor.ext.width, "cy": anchor.ext.height}
            if getattr(anchor, "to", None) is not None:
                entry["to"] = {"col": anchor.to.col, "row": anchor.to.row}
            images.append(entry)
        out["sheets"].append({
            "name": sheet.title,
            "dimension": sheet.dimensions,
            "freezePanes": sheet.freeze_panes,
            "showGridLines": sheet.sheet_view.showGridLines,
            "merges": [str(r) for r in sheet.merged_cells.ranges],
            "columns": columns,
            "rowHeights": {str(k): d.height for k, d in sheet.row_dimensions.items() if d.height is not None},
            "cells": cells,
            "images": images,
            "autoFilter": sheet.auto_filter.ref,
            "conditionalFormats": [
                {"sqref": str(cf.sqref), "rules": [{"type": r.type, "text": r.text, "dxfId": r.dxfId, "formula": list(r.formula)} for r in rules]}
                for cf, rules in sheet.conditional_formatting._cf_rules.items()
            ],
            "dataValidations": [
                {"type": dv.type, "sqref": str(dv.sqref), "formula1": dv.formula1, "formula2": dv.formula2, "error": dv.error}
                for dv in sheet.data_validations.dataValidation
            ],
            "paperSize": sheet.page_setup.paperSize,
            "orientation": sheet.page_setup.orientation,
            "fitToPage": bool(sheet.sheet_properties.pageSetUpPr.fitToPage) if sheet.sheet_properties.pageSetUpPr else False,
            "footer": sheet.oddFooter.left.text if sheet.oddFooter.left.text else None,
        })
    for name in book.defined_names.definedName:
        out["definedNames"].append({"name": name.name, "value": name.attr_text, "localSheetId": name.localSheetId, "hidden": bool(name.hidden)})
    props = book.properties
    out["properties"] = {"title": props.title, "creator": props.creator, "lastModifiedBy": props.lastModifiedBy,
                         "created": props.created.isoformat() if props.created else None}
    json.dump(out, sys.stdout, ensure_ascii=False)


if __name__ == "__main__":
    main(sys.argv[1])
