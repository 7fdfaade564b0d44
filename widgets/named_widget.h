#pragma once

#include <QString>

// Gives a widget the object name that the layout code and the tests find it by.
template <typename Widget> Widget* Named(Widget* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}
