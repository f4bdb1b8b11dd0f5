#pragma once

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

// Makes assistive technology see every widget of type View as a chart, named and described by
// the widget's own accessible name and description; once for each type is enough.
template <class View>
void InstallChartAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory([](const QString&, QObject* object) -> QAccessibleInterface* {
            auto* widget = qobject_cast<QWidget*>(object);
            if (!dynamic_cast<View*>(widget)) return nullptr;
            return new QAccessibleWidget(widget, QAccessible::Chart);
        });
        return true;
    }();
    (void)installed;
}
