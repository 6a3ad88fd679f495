// SPDX-License-Identifier: GPL-3.0-or-later
#include "AccessibleReadout.h"

#include <QHash>
#include <QObject>
#include <QWidget>

namespace {

QHash<const QObject*, AccessibleReadout::Texts>& Registered() {
    static QHash<const QObject*, AccessibleReadout::Texts> texts;
    return texts;
}

QAccessibleInterface* Factory(const QString&, QObject* object) {
    const auto found = Registered().constFind(object);
    if (found == Registered().constEnd()) return nullptr;
    return new AccessibleReadout(static_cast<QWidget*>(object), *found);
}

} // namespace

AccessibleReadout::AccessibleReadout(QWidget* widget, Texts texts)
    : QAccessibleWidget(widget, texts.Role), texts_(std::move(texts)) {}

QString AccessibleReadout::text(QAccessible::Text kind) const {
    switch (kind) {
    case QAccessible::Name:
        return texts_.Name ? texts_.Name() : QString();
    case QAccessible::Value:
        return texts_.Value ? texts_.Value() : QString();
    case QAccessible::Description:
        // The desktop's accessibility bus carries a value only for numbers: readers find a text
        // value in the description.
        return texts_.Value ? texts_.Value() : QAccessibleWidget::text(kind);
    default:
        return QAccessibleWidget::text(kind);
    }
}

QAccessible::State AccessibleReadout::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    if (texts_.OutOfSight) state.invisible = state.offscreen = true;
    if (texts_.Chosen) {
        state.checkable = true;
        state.checked = texts_.Chosen();
    }
    return state;
}

void AccessibleReadout::Register(QWidget* widget, Texts texts) {
    static const bool installed = [] {
        QAccessible::installFactory(Factory);
        return true;
    }();
    Q_UNUSED(installed);
    const bool known = Registered().contains(widget);
    Registered().insert(widget, std::move(texts));
    if (!known)
        QObject::connect(widget, &QObject::destroyed, [widget] { Registered().remove(widget); });
    DropMade(widget);
}

void AccessibleReadout::Forget(QWidget* widget) {
    if (Registered().remove(widget)) DropMade(widget);
}

// Qt keeps the interface it made for an object until the object goes, and it makes one as soon
// as a label's text changes, listening reader or not: drop it, so that the next reader gets one
// made from the texts registered now.
void AccessibleReadout::DropMade(QWidget* widget) {
    if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(widget))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}
