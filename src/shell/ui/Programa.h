#pragma once
// The program's start: one instance per user, the splash that creates the main window and the
// tool windows in their order, the main window shown with the rest of its settings, the
// documents of the command line, the updater, and the ordered end on SIGTERM and SIGINT.
#include <QStringList>

#include <functional>
#include <memory>

class QApplication;

namespace koru {

class TFormMain;

// The main window and its tool windows created behind the splash, shown, with the settings
// read and the documents opened. The caller owns the window. When `terminando` says so during
// the start, the tool windows not made yet are not made and the window is given back unshown.
std::unique_ptr<TFormMain> IniciaKoru(const QStringList& argumentos, const std::function<bool()>& terminando = {});
// The whole program: start, message loop, end. Its exit status.
int ExecutaKoru(QApplication& app);

} // namespace koru
