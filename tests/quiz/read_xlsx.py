"""Reads a workbook with openpyxl, an independent reader, and prints what the
tests check as JSON: the sheets, the first sheet's frozen cell, autofilter,
column widths and every cell with its type, bold flag and number format."""
import json
import sys

import openpyxl
from openpyxl.utils import get_column_letter

book = openpyxl.load_workbook(sys.argv[1])
sheet = book.worksheets[0]
rows = []
for row in sheet.iter_rows():
    cells = []
    for c in row:
        if c.value is None:
            cells.append({"type": "empty"})
        elif c.is_date:
            cells.append({"type": "date", "value": c.value.strftime("%Y-%m-%d %H:%M:%S"),
                          "format": c.number_format, "bold": bool(c.font.b)})
        elif isinstance(c.value, (int, float)):
            cells.append({"type": "number", "value": float(c.value), "format": c.number_format,
                          "bold": bool(c.font.b)})
        else:
            cells.append({"type": "text", "value": c.value, "bold": bool(c.font.b)})
    rows.append(cells)
widths = {}
for i in range(1, sheet.max_column + 1):
    letter = get_column_letter(i)
    widths[letter] = sheet.column_dimensions[letter].width
print(json.dumps({
    "sheets": book.sheetnames,
    "freeze": sheet.freeze_panes,
    "filter": sheet.auto_filter.ref,
    "widths": widths,
    "rows": rows,
}, ensure_ascii=False))
