#pragma once
// A status pane: a sunken panel showing plain text.
class QLabel;
class QWidget;

namespace koru {

QLabel* PainelStatus(QWidget* pai, int larguraMinima = 0);

} // namespace koru
