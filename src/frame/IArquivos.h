#pragma once
// What a signal frame reads of the files and reports window: the state of its batch-job buttons.
#include <QString>

namespace koru {

class IArquivos {
public:
    virtual ~IArquivos() = default;
    // "Refaz Histórico": down while the history rebuild of a folder tree runs.
    virtual bool tlbtnRefazHist() const = 0;
    // "Gerar Arquivos": down while the generation of CSV files runs.
    virtual bool btn_Gera_CSV() const = 0;
    // "Cria CSV".
    virtual bool btnCriaCSV() const = 0;
    // Base folder of the trend exports.
    virtual QString DirectoryEditBase_CSV() const = 0;
};

// A files window without widgets: plain fields.
class TArquivosDados : public IArquivos {
public:
    bool refazHist = false;
    bool geraCSV = false;
    bool criaCSV = false;
    QString baseCSV;

    bool tlbtnRefazHist() const override { return refazHist; }
    bool btn_Gera_CSV() const override { return geraCSV; }
    bool btnCriaCSV() const override { return criaCSV; }
    QString DirectoryEditBase_CSV() const override { return baseCSV; }
};

} // namespace koru
