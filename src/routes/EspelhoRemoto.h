#pragma once
// The mirror of a route's part of the data tree to and from another copy of the data tree (the
// remote base folder: a portable computer's data folder reached as a shared or removable
// folder). A path below one base corresponds to the same path, component by component, below
// the other.
//
//   structure export/import   ".CFG9" and ".HST9" files the target lacks
//   data export/import        ".HST9" files whose newest date is later than the target's (a
//                             missing target counts as 0), ".KORU8" files the target lacks
//
// Each operation copies the route document to the other tree, then the folder of every route
// point (once per folder, sub-folders included). Nothing the target has is replaced but a trend
// document with older rows. The data export can then clear the route's local data: each folder
// whose copies all succeeded goes below the backup folder (or, without one or when its place
// there is taken, to the trash), and the route document to the trash. The data import also
// copies the remote installation's dashboard folder, named in the remote base's "ENDKORU.END",
// into the local dashboard folder.
#include <QString>
#include <QStringList>

#include <functional>

namespace koru {

enum class OperacaoEspelho { ExportaEstrutura, ImportaEstrutura, ExportaDados, ImportaDados };

// The newest date of a trend or measurement document: the largest first value of its "Data"
// rows (either decimal separator); 0 when it has none or cannot be read.
double DataMaisRecente(const QString& documento);

struct TEspelho {
    QString baseLocal, baseRemota;
    QString backup;     // the preferences' backup folder (empty: none)
    QString dashBoard;  // the local dashboard folder (empty: none)
    // Asked between files (between route folders for the data import); true stops.
    std::function<bool()> cancelado;
    // Route folder i of n being copied (n the number of route points).
    std::function<void(int i, int n, const QString& pasta)> progresso;
    // A file copied; the count so far.
    std::function<void(int copiados)> copiou;
    // The copy of one file (tests inject failures); FastCopyFile by default.
    std::function<bool(const QString& de, const QString& para)> copia;
};

struct TResultadoEspelho {
    bool ok = false;      // the operation ran (see erro when not)
    QString erro;
    bool cancelado = false;
    int copiados = 0;
    QStringList falhas;   // files that could not be copied
    QStringList limpas;   // local folders cleared (data export with clearing)
    bool rotaLimpa = false;
    QString erroDashBoard;  // the dashboard copy failed (data import)
};

// The route document rota lies in the source tree of op (the local base for the exports, the
// remote one for the imports). With limpar the data export clears the route's local data.
TResultadoEspelho Espelha(const TEspelho& e, OperacaoEspelho op, const QString& rota, bool limpar = false);

} // namespace koru
