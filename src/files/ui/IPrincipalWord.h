#pragma once
// The main window as the word-processor report window sees it: the folders the dialogs start
// in, the active tab's signal frame with its charts, the hold on outside requests while a point
// is sent, and the "Word" button. The main window implements it by an adapter; tests by a fake.
#include <QString>

namespace koru {

class ChartWidget;
class TFrameSinal;

// The active tab: its frame (alarm state, measurement kind) and its spectrum, waveform and
// trend charts; all null when no tab is active.
struct AbaWord {
    const TFrameSinal* frame = nullptr;
    const ChartWidget* espectro = nullptr;
    const ChartWidget* tempo = nullptr;
    const ChartWidget* tendencia = nullptr;
};

class IPrincipalWord {
public:
    virtual ~IPrincipalWord() = default;

    // "DirIniDocs" (templates) and "DirIniFotos" (photos) of the settings.
    virtual QString DirIniDocs() const = 0;
    virtual void SetDirIniDocs(const QString& pasta) = 0;
    virtual QString DirIniFotos() const = 0;
    virtual void SetDirIniFotos(const QString& pasta) = 0;

    virtual AbaWord AbaAtiva() const = 0;
    // Holds the command file and the scheduler while a point is sent (its photo dialog runs
    // the event loop).
    virtual void SeguraExternos(bool segura) = 0;
    // The main window's "Word" button released (the window hid itself).
    virtual void SoltaBotaoWord() = 0;
};

} // namespace koru
