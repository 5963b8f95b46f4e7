#pragma once
// The route log (".LogRota8", beside the route document): a grid of cell texts, one group of
// rows per point with the date of each reading and, for readings in alarm, the bands in alarm.
// Column 0 is a margin and holds nothing; row 0 is a header holding the route's file name in
// column 1; log rows start at row 1. A row's text is split at '\' into columns 1, 2, ...
//
// The file is a JSON object: "Colunas" (the column count), "Linhas" (one array of cell texts
// per row, trailing empty cells left out) and "Imagens" (the cells carrying an image: "Linha",
// "Coluna", "Imagem").
#include "routes/LeituraRota.h"

#include <QList>
#include <QString>
#include <QVector>

#include <utility>
#include <vector>

namespace koru {

struct TCelulaLog {
    QString Texto;
    int Imagem = -1;
    bool operator==(const TCelulaLog&) const = default;
};

class TLogRota {
public:
    TLogRota() { Limpa(); }

    // Empty: 2 rows, 2 columns.
    void Limpa();
    int RowCount() const { return int(m_linhas.size()); }
    int ColCount() const { return m_colunas; }
    // A cell; an empty one outside the grid.
    TCelulaLog Celula(int linha, int coluna) const;
    void PoeCelula(int linha, int coluna, const TCelulaLog& celula);
    QStringList TextosLinha(int linha) const;

    // The first row from row 1 whose columns 1..k hold S's k components and nothing after them;
    // the row count when there is none.
    int ProcuraLinha(const QString& S) const;
    // Writes S's components into columns 1.. of row Lin, growing the grid as needed.
    void ColoCaLinha(int Lin, const QString& S);
    // Inserts an empty row at Lin.
    void InsereLinha(int Lin);

    // One reading of the point `arquivo` (its "Arquivo" text): the point row (appended when
    // new), right below it the reading row "Lido em" with dataHora (short date and long time),
    // then for alarm state 2 or more the alarm row and one row per band.
    void RegistraLeitura(const QString& arquivo, double data, int alarme, const std::vector<TBandaLog>& bandas);

    // The groups: each row from row 1 whose column 1 is not empty with the rows below it whose
    // column 1 is empty (first and last row).
    std::vector<std::pair<int, int>> Grupos() const;

    QByteArray ParaBytes() const;
    bool DeBytes(const QByteArray& bytes, QString* erro = nullptr);

    enum class TCarga { Ausente, Lido, Ilegivel };
    // Loads the log file; missing or unreadable: the log starts empty. An unreadable file is
    // set aside beside itself (its new name in separado, empty when that failed too).
    TCarga Carrega(const QString& nome, QString* erro = nullptr, QString* separado = nullptr);
    // Saves atomically and marks the file hidden or not.
    bool Salva(const QString& nome, bool oculto, QString* erro = nullptr) const;

    bool operator==(const TLogRota& o) const { return m_colunas == o.m_colunas && m_linhas == o.m_linhas; }

private:
    using Linha = QVector<TCelulaLog>;
    int m_colunas = 2;
    QList<Linha> m_linhas;
};

// The log file of a route: its path with the extension ".LogRota8".
QString NomeLogRota(const QString& nomeRota);

} // namespace koru
