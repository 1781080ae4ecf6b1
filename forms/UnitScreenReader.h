// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessible>
#include <QObject>

// TScreenReader: where the main window tells screen readers that a status
// text or a grid's name changed, and the grids where their cursor went. The
// program's own goes through Qt's accessibility (which passes it on only
// while a reader listens); a test gives one that records.
class TScreenReader
{
public:
    virtual ~TScreenReader() = default;
    virtual void NameChanged(QObject* object) = 0;
    // The focus went to child (a cell) of object; a reader may leave it unheard.
    virtual void FocusMoved(QObject* object, int child)
    {
        Q_UNUSED(object);
        Q_UNUSED(child);
    }
};

class TQtScreenReader : public TScreenReader
{
public:
    void NameChanged(QObject* object) override
    {
        QAccessibleEvent event(object, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
    void FocusMoved(QObject* object, int child) override
    {
        QAccessibleEvent event(object, QAccessible::Focus);
        event.setChild(child);
        QAccessible::updateAccessibility(&event);
    }
};
