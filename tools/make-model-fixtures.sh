#!/usr/bin/env bash
# Makes the DXF and VRML files that the text model reader tests read, with other programs'
# tools: dime's dxfsphere (spheres from an octahedron, an icosahedron and a tetrahedron,
# both windings) and dxf2vrml (VRML 2.0 and its default VRML 1.0), and ezdxf
# (tools/make-dxf-fixtures.py). Run from the repository root; the files are committed, so
# the tests need none of these tools.
set -euo pipefail
out=tests/items3d/fixtures/text
mkdir -p "$out"

for level in 1 2 3 4; do
  dxfsphere -o "$out/sphere$level.dxf" "$level"
done
dxfsphere -i -o "$out/icosa2.dxf" 2
dxfsphere -t -o "$out/tetra2.dxf" 2
dxfsphere -c -o "$out/sphere2ccw.dxf" 2

for name in sphere1 sphere2 sphere3 sphere4 icosa2 tetra2 sphere2ccw; do
  dxf2vrml "$out/$name.dxf" -vrml2 -o "$out/$name.wrl"
done
dxf2vrml "$out/sphere1.dxf" -o "$out/sphere1-vrml1.wrl"

/usr/bin/python3 tools/make-dxf-fixtures.py "$out"
