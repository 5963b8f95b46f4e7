#pragma once
// The pop-up menu of a chart opened as a right click on it opens it, and closed again: its items
// are there to be read and triggered.
#include "platform/ui/ChartWidget.h"

#include <QApplication>
#include <QPoint>
#include <QWidget>

namespace koru::teste {

inline void abreMenuDoGrafico(ChartWidget* grafico)
{
    emit grafico->customContextMenuRequested(QPoint(20, 20));
    if (QWidget* menu = QApplication::activePopupWidget())
        menu->close();
}

} // namespace koru::teste
