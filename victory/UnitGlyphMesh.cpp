// SPDX-License-Identifier: GPL-3.0-or-later
#include "UnitGlyphMesh.h"

#include <QFontMetricsF>
#include <QPainterPath>
#include <QPolygonF>
#include <QtGui/qopengl.h>

#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <deque>

#ifndef CALLBACK
#define CALLBACK
#endif

namespace {

struct TPoint2
{
    double X = 0, Y = 0;
};

using TContour = std::vector<TPoint2>; // closed implicitly: the last point joins the first

// Twice the signed area; positive when the contour runs counter-clockwise (y up).
double SignedArea2(const TContour& c)
{
    double sum = 0;
    for (size_t i = 0, n = c.size(); i < n; ++i) {
        const TPoint2& a = c[i];
        const TPoint2& b = c[(i + 1) % n];
        sum += a.X * b.Y - b.X * a.Y;
    }
    return sum;
}

// Even-odd test of a point against one closed contour.
bool Inside(const TContour& c, TPoint2 p)
{
    bool in = false;
    for (size_t i = 0, n = c.size(), j = n - 1; i < n; j = i++) {
        const TPoint2& a = c[i];
        const TPoint2& b = c[j];
        if ((a.Y > p.Y) != (b.Y > p.Y) && p.X < (b.X - a.X) * (p.Y - a.Y) / (b.Y - a.Y) + a.X)
            in = !in;
    }
    return in;
}

// Drops points lying on the straight line between their neighbours: the
// tessellator would leave them out of the caps and the walls would not meet.
void DropCollinear(TContour& c)
{
    bool dropped = true;
    while (dropped && c.size() >= 3) {
        dropped = false;
        for (size_t i = 0; i < c.size() && c.size() >= 3; ++i) {
            const TPoint2& a = c[(i + c.size() - 1) % c.size()];
            const TPoint2& p = c[i];
            const TPoint2& b = c[(i + 1) % c.size()];
            const double cross = (p.X - a.X) * (b.Y - p.Y) - (p.Y - a.Y) * (b.X - p.X);
            const double dot = (p.X - a.X) * (b.X - p.X) + (p.Y - a.Y) * (b.Y - p.Y);
            if (std::abs(cross) < 1e-12 && dot > 0) {
                c.erase(c.begin() + std::ptrdiff_t(i));
                dropped = true;
            }
        }
    }
}

// The outlines of one character in em units, y up, shifted right by penX,
// with repeated points removed and degenerate pieces dropped.
std::vector<TContour> GlyphContours(const QFont& bigFont, const QString& glyph, double penX)
{
    QPainterPath path;
    path.addText(0, 0, bigFont, glyph);
    const double scale = 1.0 / TGlyphMeshBuilder::FlattenPixelSize;
    constexpr double same = 1e-6; // closer points would merge once stored as floats
    std::vector<TContour> contours;
    for (const QPolygonF& polygon : path.toSubpathPolygons()) {
        TContour c;
        for (const QPointF& q : polygon) {
            const TPoint2 p{penX + q.x() * scale, -q.y() * scale};
            if (!c.empty() && std::abs(c.back().X - p.X) < same && std::abs(c.back().Y - p.Y) < same)
                continue;
            c.push_back(p);
        }
        while (c.size() > 1 && std::abs(c.back().X - c.front().X) < same && std::abs(c.back().Y - c.front().Y) < same)
            c.pop_back();
        DropCollinear(c);
        if (c.size() >= 3 && std::abs(SignedArea2(c)) > 1e-12)
            contours.push_back(std::move(c));
    }
    return contours;
}

// Turns outer contours counter-clockwise and holes clockwise (odd-even
// nesting), so that the right-hand side of every edge is outside the letter.
void OrientContours(std::vector<TContour>& contours)
{
    for (size_t i = 0; i < contours.size(); ++i) {
        int depth = 0;
        for (size_t j = 0; j < contours.size(); ++j)
            if (j != i && Inside(contours[j], contours[i].front()))
                ++depth;
        const bool outer = depth % 2 == 0;
        if ((SignedArea2(contours[i]) > 0) != outer)
            std::reverse(contours[i].begin(), contours[i].end());
    }
}

// --- Cap tessellation with GLU --------------------------------------------

struct TTessVertex
{
    GLdouble Coords[3] = {0, 0, 0};
};

struct TTessState
{
    std::deque<TTessVertex> Vertices; // stable addresses while GLU holds pointers
    std::vector<const TTessVertex*> Corners;
    bool Failed = false;
};

void CALLBACK OnBegin(GLenum, void*)
{
}
void CALLBACK OnEdgeFlag(GLboolean, void*)
{
} // its presence makes GLU emit plain triangles
void CALLBACK OnVertex(void* vertex, void* state)
{
    static_cast<TTessState*>(state)->Corners.push_back(static_cast<const TTessVertex*>(vertex));
}
void CALLBACK OnEnd(void*)
{
}
void CALLBACK OnCombine(GLdouble coords[3], void* [4], GLfloat[4], void** out, void* state)
{
    auto* s = static_cast<TTessState*>(state);
    s->Vertices.push_back({{coords[0], coords[1], 0}});
    *out = &s->Vertices.back();
}
void CALLBACK OnError(GLenum, void* state)
{
    static_cast<TTessState*>(state)->Failed = true;
}

using TGluCallback = void(CALLBACK*)();

// Triangles covering the contours by the odd winding rule, each
// counter-clockwise seen from +z, as flat (x, y) triples.
std::vector<TPoint2> TessellateCap(const std::vector<TContour>& contours)
{
    std::vector<TPoint2> triangles;
    GLUtesselator* tess = gluNewTess();
    if (!tess)
        return triangles;
    TTessState state;
    gluTessCallback(tess, GLU_TESS_BEGIN_DATA, reinterpret_cast<TGluCallback>(&OnBegin));
    gluTessCallback(tess, GLU_TESS_EDGE_FLAG_DATA, reinterpret_cast<TGluCallback>(&OnEdgeFlag));
    gluTessCallback(tess, GLU_TESS_VERTEX_DATA, reinterpret_cast<TGluCallback>(&OnVertex));
    gluTessCallback(tess, GLU_TESS_END_DATA, reinterpret_cast<TGluCallback>(&OnEnd));
    gluTessCallback(tess, GLU_TESS_COMBINE_DATA, reinterpret_cast<TGluCallback>(&OnCombine));
    gluTessCallback(tess, GLU_TESS_ERROR_DATA, reinterpret_cast<TGluCallback>(&OnError));
    gluTessProperty(tess, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_ODD);
    gluTessNormal(tess, 0, 0, 1);

    gluTessBeginPolygon(tess, &state);
    for (const TContour& c : contours) {
        gluTessBeginContour(tess);
        for (const TPoint2& p : c) {
            state.Vertices.push_back({{p.X, p.Y, 0}});
            gluTessVertex(tess, state.Vertices.back().Coords, &state.Vertices.back());
        }
        gluTessEndContour(tess);
    }
    gluTessEndPolygon(tess);
    gluDeleteTess(tess);
    if (state.Failed)
        return triangles;

    for (size_t i = 0; i + 2 < state.Corners.size(); i += 3) {
        TPoint2 a{state.Corners[i]->Coords[0], state.Corners[i]->Coords[1]};
        TPoint2 b{state.Corners[i + 1]->Coords[0], state.Corners[i + 1]->Coords[1]};
        TPoint2 c{state.Corners[i + 2]->Coords[0], state.Corners[i + 2]->Coords[1]};
        const double area2 = (b.X - a.X) * (c.Y - a.Y) - (c.X - a.X) * (b.Y - a.Y);
        if (std::abs(area2) < 1e-14)
            continue;
        if (area2 < 0)
            std::swap(b, c);
        triangles.insert(triangles.end(), {a, b, c});
    }
    return triangles;
}

// GLU may join collinear outline edges into one triangle side that passes
// through outline points. Such a triangle is split into a fan around its
// centre through those points, so that the caps meet the walls corner to corner.
std::vector<TPoint2> SplitAtOutlinePoints(const std::vector<TPoint2>& triangles, const std::vector<TContour>& contours)
{
    std::vector<TPoint2> result;
    result.reserve(triangles.size());
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        std::vector<TPoint2> ring;
        for (int k = 0; k < 3; ++k) {
            const TPoint2 a = triangles[i + k];
            const TPoint2 b = triangles[i + (k + 1) % 3];
            ring.push_back(a);
            const double dx = b.X - a.X, dy = b.Y - a.Y, len2 = dx * dx + dy * dy;
            std::vector<std::pair<double, TPoint2>> between;
            for (const TContour& c : contours)
                for (const TPoint2& p : c) {
                    const double t = ((p.X - a.X) * dx + (p.Y - a.Y) * dy) / len2;
                    const double off = (p.X - a.X) * dy - (p.Y - a.Y) * dx;
                    if (t > 1e-9 && t < 1 - 1e-9 && off * off < 1e-20 * len2)
                        between.push_back({t, p});
                }
            std::sort(between.begin(), between.end(), [](const auto& l, const auto& r) { return l.first < r.first; });
            for (const auto& [t, p] : between)
                ring.push_back(p);
        }
        if (ring.size() == 3) {
            result.insert(result.end(), ring.begin(), ring.end());
            continue;
        }
        const TPoint2 centre{(triangles[i].X + triangles[i + 1].X + triangles[i + 2].X) / 3,
                             (triangles[i].Y + triangles[i + 1].Y + triangles[i + 2].Y) / 3};
        for (size_t k = 0; k < ring.size(); ++k)
            result.insert(result.end(), {centre, ring[k], ring[(k + 1) % ring.size()]});
    }
    return result;
}

// --- Mesh assembly --------------------------------------------------------

void AddVertex(TGlyphMesh& mesh, TPoint2 p, double z, TPoint2 n, double nz)
{
    mesh.Triangles.push_back({float(p.X), float(p.Y), float(z), float(n.X), float(n.Y), float(nz)});
}

void AddCaps(TGlyphMesh& mesh, const std::vector<TPoint2>& cap)
{
    for (size_t i = 0; i + 2 < cap.size(); i += 3) {
        for (int k = 0; k < 3; ++k)
            AddVertex(mesh, cap[i + k], 0, {0, 0}, 1);
        // The back cap is the same triangle seen from behind: reversed order.
        for (int k = 2; k >= 0; --k)
            AddVertex(mesh, cap[i + k], -mesh.Depth, {0, 0}, -1);
    }
}

TPoint2 EdgeNormal(TPoint2 a, TPoint2 b)
{
    const double dx = b.X - a.X, dy = b.Y - a.Y;
    const double len = std::hypot(dx, dy);
    return {dy / len, -dx / len};
}

// Side walls, one quad per contour edge. Corners flatter than this share a
// normal, so curves look round; sharper corners keep a crisp edge.
void AddWalls(TGlyphMesh& mesh, const TContour& c)
{
    constexpr double smoothCos = 0.766; // about 40 degrees
    const size_t n = c.size();
    std::vector<TPoint2> normal(n);
    for (size_t i = 0; i < n; ++i)
        normal[i] = EdgeNormal(c[i], c[(i + 1) % n]);

    for (size_t i = 0; i < n; ++i) {
        const size_t prev = (i + n - 1) % n, next = (i + 1) % n;
        auto blended = [&](size_t other) {
            const TPoint2 m = normal[i], o = normal[other];
            if (m.X * o.X + m.Y * o.Y < smoothCos)
                return m;
            const double sx = m.X + o.X, sy = m.Y + o.Y, len = std::hypot(sx, sy);
            return TPoint2{sx / len, sy / len};
        };
        const TPoint2 na = blended(prev), nb = blended(next);
        const TPoint2 a = c[i], b = c[next];
        const double d = -mesh.Depth;
        // Counter-clockwise seen from outside: front a, back a, back b / front a, back b, front b.
        AddVertex(mesh, a, 0, na, 0);
        AddVertex(mesh, a, d, na, 0);
        AddVertex(mesh, b, d, nb, 0);
        AddVertex(mesh, a, 0, na, 0);
        AddVertex(mesh, b, d, nb, 0);
        AddVertex(mesh, b, 0, nb, 0);
    }
}

} // namespace

TGlyphMeshBuilder::TGlyphMeshBuilder(const QFont& font, float depth)
    : m_font(font)
    , m_depth(depth)
{
    m_font.setPixelSize(FlattenPixelSize);
    m_font.setKerning(false);
    m_font.setHintingPreference(QFont::PreferNoHinting);
    m_font.setStyleStrategy(QFont::ForceOutline);
}

TGlyphMesh TGlyphMeshBuilder::Build(const QString& text) const
{
    TGlyphMesh mesh;
    mesh.Depth = m_depth;
    const QFontMetricsF metrics(m_font);
    double penX = 0;
    for (char32_t code : text.toUcs4()) {
        const QString glyph = QString::fromUcs4(&code, 1);
        std::vector<TContour> contours = GlyphContours(m_font, glyph, penX);
        OrientContours(contours);
        AddCaps(mesh, SplitAtOutlinePoints(TessellateCap(contours), contours));
        for (const TContour& c : contours)
            AddWalls(mesh, c);
        penX += metrics.horizontalAdvance(glyph) / FlattenPixelSize;
    }
    mesh.Advance = float(penX);
    return mesh;
}
