// SPDX-License-Identifier: GPL-3.0-or-later
#include "LayoutMemory.h"

#include "SettingsStore.h"
#include "game/UnitGameConfig.h"

#include <QString>
#include <QStringList>

#include <algorithm>

namespace {

const QString kLayouts = QStringLiteral("Layouts");
constexpr int kLongestValue = TLayoutLearner::kRemembered * 4096;

QString SizeKey(int sizeX, int sizeY)
{
    return QString::number(sizeX) + QLatin1Char('x') + QString::number(sizeY);
}

bool ParseSizeKey(const QString& key, int& sizeX, int& sizeY)
{
    const QStringList parts = key.split(QLatin1Char('x'));
    bool goodX = false, goodY = false;
    if (parts.size() != 2)
        return false;
    sizeX = parts[0].toInt(&goodX);
    sizeY = parts[1].toInt(&goodY);
    return goodX && goodY && sizeX >= Variant::SizeMin && sizeX <= Variant::SizeMax && sizeY >= Variant::SizeMin &&
        sizeY <= Variant::SizeMax && key == SizeKey(sizeX, sizeY);
}

} // namespace

TLayoutMemory::TLayoutMemory(SettingsStore& store)
    : m_store(store)
{
}

std::vector<TLayout> TLayoutMemory::Read(int sizeX, int sizeY) const
{
    const QString value = m_store.ReadString(kLayouts + QLatin1Char('/') + SizeKey(sizeX, sizeY));
    std::vector<TLayout> layouts;
    if (value.size() > kLongestValue)
        return layouts;
    for (const QString& entry : value.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        std::string error;
        const std::optional<TLayout> layout = ParseLayoutLine(entry.toStdString(), error);
        if (layout && layout->sizeX == sizeX && layout->sizeY == sizeY)
            layouts.push_back(*layout);
    }
    const auto remembered = static_cast<std::ptrdiff_t>(TLayoutLearner::kRemembered);
    if (static_cast<std::ptrdiff_t>(layouts.size()) > remembered)
        layouts.erase(layouts.begin(), layouts.end() - remembered);
    return layouts;
}

TLayoutLearner TLayoutMemory::Learner(int sizeX, int sizeY, const TFleetPlan& plan) const
{
    TLayoutLearner learner(sizeX, sizeY, plan);
    for (const TLayout& layout : Read(sizeX, sizeY))
        learner.Remember(layout); // one of another plan is passed over
    return learner;
}

bool TLayoutMemory::Remember(const TLayout& layout)
{
    if (!m_store.Writable() || layout.ships.empty())
        return false;
    std::string error;
    if (!ParseLayoutLine(LayoutLine(layout), error))
        return false;
    std::vector<TLayout> layouts = Read(layout.sizeX, layout.sizeY);
    layouts.push_back(layout);
    const auto remembered = static_cast<std::ptrdiff_t>(TLayoutLearner::kRemembered);
    if (static_cast<std::ptrdiff_t>(layouts.size()) > remembered)
        layouts.erase(layouts.begin(), layouts.end() - remembered);
    QStringList lines;
    for (const TLayout& kept : layouts)
        lines << QString::fromStdString(LayoutLine(kept));
    return m_store.WriteString(kLayouts + QLatin1Char('/') + SizeKey(layout.sizeX, layout.sizeY),
                               lines.join(QLatin1Char('|')));
}

std::vector<TLayoutMemory::TCount> TLayoutMemory::Counts() const
{
    std::vector<TCount> counts;
    for (const QString& key : m_store.ChildKeys(kLayouts)) {
        int sizeX = 0, sizeY = 0;
        if (!ParseSizeKey(key, sizeX, sizeY))
            continue;
        const auto layouts = static_cast<int>(Read(sizeX, sizeY).size());
        if (layouts > 0)
            counts.push_back({sizeX, sizeY, layouts});
    }
    std::sort(counts.begin(), counts.end(), [](const TCount& a, const TCount& b) {
        return std::make_pair(a.sizeX * a.sizeY, a.sizeX) < std::make_pair(b.sizeX * b.sizeY, b.sizeX);
    });
    return counts;
}

bool TLayoutMemory::Forget()
{
    if (!m_store.Writable())
        return false;
    return m_store.RemoveKey(kLayouts);
}
