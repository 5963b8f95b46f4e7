#pragma once
// The inspection checklist of a machine (".INSP1"): in the machine folder, a JSON document named
// after the folder, {"Tabelas": [{"Titulo", "Linhas": [{"0" item, "1" condition 0..4, "2"
// observation, "3" date (a day-number text, "0" for none), "4" inspector}]}]}.
//
// Checklists come with their tables and items already written; the program reads them, clears
// their answers and exports them. A checklist that does not read is skipped and never written.
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace koru {

struct TPontoRota;

inline constexpr int CondicoesInspecao = 5;  // "NÃO VERIFICADO", "BOM", "ACEITAVEL", "ATENÇÃO", "RUIM"

struct TItemInspecao {
    QString Item;
    int Condicao = 0;  // as read: may lie outside 0..4 (-1 for a row that is no object)
    QString Obs;
    QString Data;      // the day-number text as stored
    QString Inspetor;
};

struct TTabelaInspecao {
    QString Titulo;
    std::vector<TItemInspecao> Linhas;
};

struct TInspecao {
    std::vector<TTabelaInspecao> Tabelas;
};

// The condition's name (translated), empty outside 0..4.
QString NomeCondicao(int condicao);
// The day number of an answer's date text (either decimal separator); 0 for none or no number.
double DataInspecao(const QString& texto);

// Reads a checklist; false with erro when it cannot be read or parsed. temTabelas tells whether
// the document has "Tabelas" (the export skips one without).
bool LeInspecao(const QString& nome, TInspecao* inspecao, QString* erro = nullptr, bool* temTabelas = nullptr);
// Clears every answer of a checklist (condition 0, empty observation and inspector, date "0"),
// keeping everything else of the document; an item that is no object is skipped. False with
// erro when it cannot be read or written (the file is then as it was).
bool ZeraInspecao(const QString& nome, QString* erro = nullptr);
// Writes the observations of the items (in table and item order) into a checklist that reads;
// the rest of the document stays. False with erro when it cannot be read or written.
bool SalvaObsInspecao(const QString& nome, const TInspecao& inspecao, QString* erro = nullptr);

// The checklist of a machine folder given relative to base ("Planta\Bomba\" or "Planta\Bomba"):
// "Planta\Bomba\Bomba.INSP1". Empty for the base folder itself.
QString InspecaoDaPasta(const QString& pastaRelativa);
// The checklists of a route's machines (relative to base, in route order, without duplicates):
// for each point, the checklist of its folder when that file exists.
QStringList ListaInspecRota(const QString& base, const std::vector<TPontoRota>& pontos);
// Adds to lista every ".INSP1" file (any case) below dir, relative to base, when not yet
// listed; mostra (when set) is called with each sub-folder entered, relative to base.
void BuscaArquivoInspec(const QString& base, const QString& dir, QStringList* lista,
                        const std::function<void(const QString&)>& mostra = {});

struct TZeraInspecoes {
    int zeradas = 0;
    QStringList falhas;  // checklists that could not be read or written, with the reason
};
// The reset of a route: every listed checklist's answers cleared.
TZeraInspecoes ZeraInspecoesRota(const QString& base, const std::vector<TPontoRota>& pontos);

} // namespace koru
