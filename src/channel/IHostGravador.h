#pragma once
// What the microphone recorder of a channel window reads and sets on its window and, through
// it, on the main window. The channel window implements it.
#include <QString>

namespace koru {

class IHostGravador {
public:
    virtual ~IHostGravador() = default;

    // Full path of the open configuration; empty when none (then nothing is recorded).
    virtual QString NomeConfig() const = 0;
    // The folder selected in the data-folder tree, and the base data folder.
    virtual QString DiretorioDados() const = 0;
    virtual QString DiretorioBase() const = 0;
    // The point name (EditNomeCanal); trimmed, it names the point's folder in the data folder.
    virtual QString NomePonto() const = 0;
    // The recordings folder that the list reads and plays from, ending with a separator.
    virtual QString EnderArquivoAudio() const = 0;
    virtual void SetEnderArquivoAudio(const QString& pasta) = 0;
};

} // namespace koru
