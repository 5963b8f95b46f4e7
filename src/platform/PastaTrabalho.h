#pragma once
// Spreadsheet exports: a workbook is built in memory as the exports fill it (sheets of text and
// date cells), then written as an ".xlsx" file into a private folder and handed to the desktop,
// which opens it in the user's spreadsheet application. The file stays there after KORU ends.
//
// Who uses it: the collector's inspection answers, the inspection checklists and the files
// window's reports. The checklists' export also reopens a workbook it wrote before
// (reabreXlsx), adds a sheet and saves it again under its name (salvaXlsx).
//
//   PastaTrabalho pasta;                    // one sheet "Plan1", active
//   pasta.texto(1, 1, "Planta");            // row and column from 1, on the active sheet
//   pasta.data(2, 1, 45358.378506944);      // a day number: a number cell with a date format
//   pasta.adicionaFolha();                  // a new sheet before the active one, now active
//   apresentaPastaTrabalho(pasta, "Respostas", abridorDesktop(), &caminho, &erro);
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>

#include <functional>

namespace koru {

// One cell: a text (never read as a formula, "=1+1" stays a text) or a date (days since
// 30 December 1899 with the time as fraction).
struct CelulaPlanilha {
    bool ehData = false;
    QString texto;
    double dia = 0;
    bool operator==(const CelulaPlanilha&) const = default;
};

struct FolhaPlanilha {
    QString nome;
    QMap<QPair<int, int>, CelulaPlanilha> celulas;  // (row, column), both from 1
};

class PastaTrabalho {
public:
    static constexpr int MaxLinhas = 1048576;
    static constexpr int MaxColunas = 16384;
    static constexpr int MaxTexto = 32767;

    // A new workbook: one empty sheet "Plan1", which is active.
    PastaTrabalho();

    int quantidadeFolhas() const { return m_folhas.size(); }
    const FolhaPlanilha& folha(int indice) const { return m_folhas.at(indice); }
    int indiceAtiva() const { return m_ativa; }

    // Adds an empty sheet just before the active one; the new sheet becomes active. Its name is
    // "Plan" and the lowest number no sheet uses.
    void adicionaFolha();
    // Names a sheet: at most 31 characters, none of []:*?/\, not beginning or ending with ',
    // unique ignoring case. False (with a message in erro) and the name unchanged otherwise.
    bool nomeiaFolha(int indice, const QString& nome, QString* erro = nullptr);

    // Cells of the active sheet. False, and nothing written, for a row or column outside the
    // sheet or a text longer than a cell holds.
    bool texto(int linha, int coluna, const QString& valor);
    bool data(int linha, int coluna, double dia);

    // A cell of a sheet, or none.
    const CelulaPlanilha* celula(int indiceFolha, int linha, int coluna) const;

    // Used by the reader: the sheets as they stand in a file.
    void substitui(QList<FolhaPlanilha> folhas, int ativa);

private:
    bool dentro(int linha, int coluna) const;
    QList<FolhaPlanilha> m_folhas;
    int m_ativa = 0;
};

// Writes the workbook as an ".xlsx" file at caminho, through a temporary file in the same
// folder renamed into place. An existing file at caminho is replaced only when substitui is
// true. Texts are string cells; dates number cells formatted "dd/mm/yyyy hh:mm:ss"; the
// active sheet is the one shown on opening. False with a message in erro on failure, and no
// file left behind.
bool salvaXlsx(const PastaTrabalho& pasta, const QString& caminho, bool substitui = false,
               QString* erro = nullptr);

// Reads an ".xlsx" file written by salvaXlsx: sheet order and names, the active sheet, text
// cells and date cells (number cells of another format come back as texts of their value).
bool leXlsx(const QString& caminho, PastaTrabalho& pasta, QString* erro = nullptr);
// Reads a workbook to add to it and write it again: it must hold only what salvaXlsx writes
// (sheets, text cells, date cells of its date format). One holding anything else (formulas,
// other styles or cell kinds, merged cells, drawings, hidden sheets) or not readable is refused
// with a message in erro, and pasta stays as it was.
bool reabreXlsx(const QString& caminho, PastaTrabalho& pasta, QString* erro = nullptr);

// The folder where presented workbooks are written: "Planilhas" in the per-user application
// data folder, created with mode 0700 (narrowed to it when it exists). Empty, with a message
// in erro, when it cannot be made.
QString pastaPlanilhas(QString* erro = nullptr);
// Tests (and a later choice of folder) point it elsewhere; an empty text restores the default.
void definePastaPlanilhas(const QString& pasta);

// Opens a written file in front of the user; true when the request was handed over.
using AbridorDocumento = std::function<bool(const QString& caminho)>;
// The desktop's default application for the file (xdg-open).
AbridorDocumento abridorDesktop();
// Hands caminho to abridor; false, with "Não foi possível abrir o arquivo" and the path in erro,
// when there is none or it refuses.
bool abreParaUsuario(const AbridorDocumento& abridor, const QString& caminho, QString* erro = nullptr);

// Writes the workbook into the private folder as nomeBase + ".xlsx" (nomeBase + " (2).xlsx"
// and so on when taken; nothing is ever replaced) and opens it. False with a message in erro
// when the folder, the file or the opener fail; caminho gets the file's path when it was
// written, also when the opener failed.
bool apresentaPastaTrabalho(const PastaTrabalho& pasta, const QString& nomeBase,
                            const AbridorDocumento& abridor, QString* caminho = nullptr,
                            QString* erro = nullptr);

// What both file kinds share: the file is written by salva into the private folder as
// nomeBase + extensao (a number added when taken; an unsafe name becomes "Planilha") and
// opened.
using SalvaPlanilha = std::function<bool(const QString& caminho, QString* erro)>;
bool apresentaArquivoPlanilha(const QString& nomeBase, const QString& extensao, const SalvaPlanilha& salva,
                              const AbridorDocumento& abridor, QString* caminho = nullptr,
                              QString* erro = nullptr);

} // namespace koru
