// SPDX-License-Identifier: GPL-3.0-or-later
#include "BoardOptions.h"

#include <QString>

#include "SettingsStore.h"

namespace {
const QString kKeyboard = QStringLiteral("Board/Keyboard");
const QString kAccessible = QStringLiteral("Board/Accessible");
const QString kShapeImages = QStringLiteral("Board/ShapeImages");
const QString kShowBand = QStringLiteral("Board/ShowBand");
const QString kCellSize = QStringLiteral("Board/CellSize");
const QString kPacedPirate = QStringLiteral("Board/PacedPirate");
const QString kSeaLook = QStringLiteral("Board/SeaLook");
const QString kAnimations = QStringLiteral("Board/Animations");

void ReadFlag(const SettingsStore& store, const QString& key, bool& flag)
{
    const std::optional<int> value = store.ReadInt(key);
    // A stored 2 or -1 is neither true nor false, so flag keeps what the caller put there.
    if (value && (*value == 0 || *value == 1))
        flag = *value == 1;
}
} // namespace

TBoardOptions TBoardOptions::Load(const SettingsStore& store)
{
    TBoardOptions options;
    ReadFlag(store, kKeyboard, options.Keyboard);
    ReadFlag(store, kAccessible, options.Accessible);
    ReadFlag(store, kShapeImages, options.ShapeImages);
    ReadFlag(store, kShowBand, options.ShowBand);
    ReadFlag(store, kPacedPirate, options.PacedPirate);
    ReadFlag(store, kSeaLook, options.SeaLook);
    ReadFlag(store, kAnimations, options.Animations);
    const std::optional<int> size = store.ReadInt(kCellSize);
    if (size && *size >= kMinCellSize && *size <= kMaxCellSize)
        options.CellSize = *size;
    return options;
}

bool TBoardOptions::Save(SettingsStore& store) const
{
    return store.Write({{kKeyboard, QVariant(Keyboard ? 1 : 0)},
                        {kAccessible, QVariant(Accessible ? 1 : 0)},
                        {kShapeImages, QVariant(ShapeImages ? 1 : 0)},
                        {kShowBand, QVariant(ShowBand ? 1 : 0)},
                        {kCellSize, QVariant(CellSize)},
                        {kPacedPirate, QVariant(PacedPirate ? 1 : 0)},
                        {kSeaLook, QVariant(SeaLook ? 1 : 0)},
                        {kAnimations, QVariant(Animations ? 1 : 0)}});
}
