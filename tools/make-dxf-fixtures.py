#!/usr/bin/python3
"""Writes the DXF files that the DXF reader tests read, with ezdxf (python3-ezdxf): the same
faces as an R12 and as an R2018 drawing, on layer 0 and on a layer whose name holds spaces,
in colour indices 1 and 5 and the default, triangles written with their third corner
repeated as the fourth. Run by tools/make-model-fixtures.sh."""
import sys

import ezdxf

FACES = [
    # (layer, colour index or None, corners)
    ("0", 1, [(0, 0, 0), (1, 0, 0), (1, 1, 0), (1, 1, 0)]),
    ("0", None, [(0, 0, 1), (2, 0, 1), (2, 2, 1), (0, 2, 1)]),
    ("Walls and Roof", 5, [(0, 0, 2), (0, 3, 2), (3, 3, 2), (3, 3, 2)]),
    ("Walls and Roof", 62, [(-1.5, 0.25, 3), (1e-3, 1, 3), (0, 0, -3e2), (0, 0, -3e2)]),
]


def write(version, path):
    doc = ezdxf.new(version)
    doc.layers.add("Walls and Roof")
    msp = doc.modelspace()
    for layer, color, corners in FACES:
        attribs = {"layer": layer}
        if color is not None:
            attribs["color"] = color
        msp.add_3dface(corners, dxfattribs=attribs)
    msp.add_line((0, 0, 0), (5, 5, 5))
    doc.saveas(path)


if __name__ == "__main__":
    out = sys.argv[1]
    write("R12", f"{out}/ezdxf-r12.dxf")
    write("R2018", f"{out}/ezdxf-r2018.dxf")
