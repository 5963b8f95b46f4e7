#pragma once
// A tool window owned by another window (the main window): the window manager keeps it above
// its owner, the owner's boxes and dialogs come above both, and it goes with its owner.
class QWidget;

namespace koru {

// Makes `janela` (a window, or a widget taken out of a dock) a window of its own owned by `dono`,
// with the title-bar buttons it had (a plain window's minimise, maximise and close by default);
// a tool window keeps its kind. Without an owner it is a plain top-level window. Its place and
// size are kept; it is hidden, as any window whose owner changes.
void TornaFerramenta(QWidget* janela, QWidget* dono);

// The window a box or dialog being opened belongs to: the program's active window (a tool window,
// a dialog), so that the box comes above it and gives it the focus back when it closes; `padrao`
// (the main window) when none of the program's windows is active.
QWidget* DonoDaCaixa(QWidget* padrao);

} // namespace koru
