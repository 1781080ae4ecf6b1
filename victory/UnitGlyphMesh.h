// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QString>

#include <vector>

// One corner of a triangle of the letter solid, with its lighting normal.
struct TMeshVertex
{
    float X = 0, Y = 0, Z = 0;
    float NX = 0, NY = 0, NZ = 0;
};

// Solid letters of a line of text, in em units: the baseline runs along x from
// x = 0, y points up, the front face lies at z = 0 and the back at z = -Depth.
struct TGlyphMesh
{
    // Three corners per triangle, counter-clockwise seen from outside.
    std::vector<TMeshVertex> Triangles;
    float Advance = 0; // width of the laid-out line
    float Depth = 0;   // extrusion along -z

    int TriangleCount() const { return int(Triangles.size() / 3); }
};

// TGlyphMeshBuilder: turns text into extruded letters (front and back caps
// plus side walls) from the outlines of a font. Needs a Qt GUI application for
// the font, but no OpenGL context: caps are tessellated on the CPU with GLU.
class TGlyphMeshBuilder
{
public:
    // Only the family and style of `font` matter; its size is ignored.
    explicit TGlyphMeshBuilder(const QFont& font, float depth = 0.15f);

    // The whole line, each character placed after the previous one's advance.
    TGlyphMesh Build(const QString& text) const;

    // Outlines are flattened at this pixel size, then scaled down to em units,
    // so that curves keep their smoothness.
    static constexpr int FlattenPixelSize = 200;

private:
    QFont m_font;
    float m_depth = 0.15f;
};
