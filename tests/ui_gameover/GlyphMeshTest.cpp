// SPDX-License-Identifier: GPL-3.0-or-later
// The solid letters built from the font's outlines: caps, walls, depth, holes.
#include "victory/GameOver.h"
#include "victory/UnitGlyphMesh.h"

#include <QFont>

#include <array>
#include <bit>
#include <cmath>
#include <gtest/gtest.h>
#include <map>

namespace {

using TKey = std::array<std::uint32_t, 3>; // a corner's exact position

TKey KeyOf(const TMeshVertex& v)
{
    return {std::bit_cast<std::uint32_t>(v.X), std::bit_cast<std::uint32_t>(v.Y), std::bit_cast<std::uint32_t>(v.Z)};
}

struct TVec
{
    double X, Y, Z;
};

TVec Pos(const TMeshVertex& v)
{
    return {v.X, v.Y, v.Z};
}
TVec Sub(TVec a, TVec b)
{
    return {a.X - b.X, a.Y - b.Y, a.Z - b.Z};
}
TVec Cross(TVec a, TVec b)
{
    return {a.Y * b.Z - a.Z * b.Y, a.Z * b.X - a.X * b.Z, a.X * b.Y - a.Y * b.X};
}
double Dot(TVec a, TVec b)
{
    return a.X * b.X + a.Y * b.Y + a.Z * b.Z;
}

TGlyphMesh BuildText(const QString& text, float depth = 0.15f)
{
    return TGlyphMeshBuilder(QFont(QStringLiteral("Times New Roman")), depth).Build(text);
}

// A closed, consistently oriented surface: every directed edge appears once
// and its reverse once, so walls meet both caps with no gap or overlap.
::testing::AssertionResult Watertight(const TGlyphMesh& mesh)
{
    std::map<std::pair<TKey, TKey>, int> edges;
    for (size_t i = 0; i + 2 < mesh.Triangles.size(); i += 3)
        for (int k = 0; k < 3; ++k)
            ++edges[{KeyOf(mesh.Triangles[i + k]), KeyOf(mesh.Triangles[i + (k + 1) % 3])}];
    int open = 0, doubled = 0;
    for (const auto& [edge, count] : edges) {
        if (count != 1)
            ++doubled;
        const auto back = edges.find({edge.second, edge.first});
        if (back == edges.end() || back->second != 1)
            ++open;
    }
    if (open || doubled)
        return ::testing::AssertionFailure()
            << open << " edges without a matching reverse, " << doubled << " repeated, of " << edges.size();
    return ::testing::AssertionSuccess();
}

// Enclosed volume by the divergence theorem; positive when faces point out.
double Volume(const TGlyphMesh& mesh)
{
    double sum = 0;
    for (size_t i = 0; i + 2 < mesh.Triangles.size(); i += 3)
        sum += Dot(Pos(mesh.Triangles[i]), Cross(Pos(mesh.Triangles[i + 1]), Pos(mesh.Triangles[i + 2])));
    return sum / 6;
}

// Area of the letters' faces at z = 0.
double FrontArea(const TGlyphMesh& mesh)
{
    double sum = 0;
    for (size_t i = 0; i + 2 < mesh.Triangles.size(); i += 3) {
        const TMeshVertex& a = mesh.Triangles[i];
        if (a.NZ > 0.5f)
            sum += Cross(Sub(Pos(mesh.Triangles[i + 1]), Pos(a)), Sub(Pos(mesh.Triangles[i + 2]), Pos(a))).Z / 2;
    }
    return sum;
}

bool FrontCovers(const TGlyphMesh& mesh, double x, double y)
{
    for (size_t i = 0; i + 2 < mesh.Triangles.size(); i += 3) {
        const TMeshVertex& a = mesh.Triangles[i];
        if (a.NZ < 0.5f)
            continue;
        const TMeshVertex& b = mesh.Triangles[i + 1];
        const TMeshVertex& c = mesh.Triangles[i + 2];
        auto side = [x, y](const TMeshVertex& p, const TMeshVertex& q) {
            return (q.X - p.X) * (y - p.Y) - (q.Y - p.Y) * (x - p.X);
        };
        if (side(a, b) >= 0 && side(b, c) >= 0 && side(c, a) >= 0)
            return true;
    }
    return false;
}

TEST(GlyphMesh, WinnerTextIsASolidLineOfLettersOneEmHigh)
{
    const TGlyphMesh mesh = BuildText(QString::fromUtf8(WinnerText));
    ASSERT_GT(mesh.TriangleCount(), 500);
    EXPECT_TRUE(Watertight(mesh));

    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f, minZ = 1e9f, maxZ = -1e9f;
    for (const TMeshVertex& v : mesh.Triangles) {
        minX = std::min(minX, v.X), maxX = std::max(maxX, v.X);
        minY = std::min(minY, v.Y), maxY = std::max(maxY, v.Y);
        minZ = std::min(minZ, v.Z), maxZ = std::max(maxZ, v.Z);
    }
    // The line starts at the origin on the baseline; capitals stand about
    // two thirds of an em, the comma's tail dips below the baseline.
    EXPECT_NEAR(minX, 0, 0.1);
    EXPECT_GT(maxX, 7.0f);
    EXPECT_LE(maxX, mesh.Advance);
    EXPECT_GT(maxY, 0.6f);
    EXPECT_LT(maxY, 1.0f);
    EXPECT_LT(minY, -0.05f);
    EXPECT_GT(minY, -0.4f);
    EXPECT_FLOAT_EQ(maxZ, 0.0f);
    EXPECT_FLOAT_EQ(minZ, -0.15f);

    const double area = FrontArea(mesh);
    EXPECT_GT(area, 0.5);
    EXPECT_NEAR(Volume(mesh), area * 0.15, area * 0.15 * 1e-3);
}

TEST(GlyphMesh, EveryLetterIsClosedWithOutwardFaces)
{
    // Each distinct character of the winner's text on its own, holes included
    // ("о", "р", "а"), and glyphs of several pieces ("ы", "!").
    for (const QChar ch : QStringLiteral("Игрок,тывал.!")) {
        SCOPED_TRACE(QString(ch).toStdString());
        const TGlyphMesh mesh = BuildText(QString(ch));
        ASSERT_GT(mesh.TriangleCount(), 0);
        EXPECT_TRUE(Watertight(mesh));
        const double area = FrontArea(mesh);
        EXPECT_NEAR(Volume(mesh), area * 0.15, area * 0.15 * 1e-3);

        // Every stored normal leans the same way as its face's winding.
        int inward = 0;
        for (size_t i = 0; i + 2 < mesh.Triangles.size(); i += 3) {
            const TMeshVertex& a = mesh.Triangles[i];
            const TVec face = Cross(Sub(Pos(mesh.Triangles[i + 1]), Pos(a)), Sub(Pos(mesh.Triangles[i + 2]), Pos(a)));
            for (int k = 0; k < 3; ++k) {
                const TMeshVertex& v = mesh.Triangles[i + k];
                if (Dot(face, {v.NX, v.NY, v.NZ}) <= 0)
                    ++inward;
                EXPECT_NEAR(std::hypot(v.NX, v.NY, v.NZ), 1.0, 1e-4);
            }
        }
        EXPECT_EQ(inward, 0);
    }
}

TEST(GlyphMesh, CounterOfTheLetterOStaysOpen)
{
    const TGlyphMesh mesh = BuildText(QStringLiteral("о"));
    float minX = 1e9f, maxX = -1e9f, maxY = -1e9f;
    for (const TMeshVertex& v : mesh.Triangles)
        minX = std::min(minX, v.X), maxX = std::max(maxX, v.X), maxY = std::max(maxY, v.Y);
    const double midX = (minX + maxX) / 2, midY = maxY / 2;
    EXPECT_FALSE(FrontCovers(mesh, midX, midY)) << "the hole is filled";
    EXPECT_TRUE(FrontCovers(mesh, minX + 0.02, midY)) << "the ring is missing";
}

TEST(GlyphMesh, DepthIsTheExtrusionAndSpacesOnlyAdvance)
{
    const TGlyphMesh deep = BuildText(QStringLiteral("Игрок"), 0.3f);
    float minZ = 0;
    for (const TMeshVertex& v : deep.Triangles)
        minZ = std::min(minZ, v.Z);
    EXPECT_FLOAT_EQ(minZ, -0.3f);
    EXPECT_TRUE(Watertight(deep));

    const TGlyphMesh space = BuildText(QStringLiteral(" "));
    EXPECT_EQ(space.TriangleCount(), 0);
    EXPECT_GT(space.Advance, 0.15f);
    EXPECT_LT(space.Advance, 0.4f);

    // Letters follow one another by their advances: a pair is as wide as its parts.
    const float pair = BuildText(QStringLiteral("ты")).Advance;
    EXPECT_NEAR(pair, BuildText(QStringLiteral("т")).Advance + BuildText(QStringLiteral("ы")).Advance, 1e-4);
    EXPECT_EQ(BuildText(QString()).TriangleCount(), 0);
}

} // namespace
