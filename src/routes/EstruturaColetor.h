#pragma once
// The route files of a ZR31x collector: tables of the folder names of the route's points, one
// set-up file per point, the inspection items of each machine and the point count, built from a
// route document and the configurations of its points. Text files in Windows-1252 with CRLF.
//
// A name's code is its position (from 1) in its table as two base-36 digits. The table of
// level 1 is "0.TXT"; the table below a name of level n is that name's code followed by the
// codes above it, deepest first (Planta\Setor\Bomba\Ponto A: "0.TXT" Setor, "01.TXT" Bomba,
// "0101.TXT" Ponto A). A point's files use its own table's prefix: "0101.N01", "0101.ISP".
#include "routes/DocumentoRota.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace koru {

// Names longer than this are refused by the collector.
inline constexpr int MaxNomeColetor = 45;
// The top folder and at most five levels.
inline constexpr int MaxPartesColetor = 6;

// A level text with either decimal separator as whole tenths, half to even in single
// precision ("4,50" -> "45", "0.35" -> "4", "2.45" -> "24"); "0" when unreadable.
QString NivelParaColetorNormalizado(const QString& texto);
// A whole number in base 36 ("0".."9", "A".."Z"), most significant first, no leading zeros;
// 0 gives the empty text.
QString ParaBase36(quint64 n);
// The prefix of the table in which the name of level codigos.size() stands: "0" for level 1,
// otherwise the codes of the levels above, deepest first.
QString PrefixoTabela(const QStringList& codigosAcima);

// The texts of the items of an inspection checklist (".INSP1"): the "0" entry of every row of
// every table, in order. False when the file is missing or does not parse.
bool ItensInspecao(const QString& caminho, QStringList* itens);

struct ResultadoEstrutura {
    bool invalida = false;    // a point too deep: nothing is to be sent
    QString aviso;            // the warning of an invalid structure
    QStringList memoLog;      // "Nome Longo para: " lines
    QStringList nomesLongos;  // the names too long
    int pontos = 0;           // points exported
    QString topo;             // top folder of the last exported point
    QString erro;             // a file that could not be written
};

// Writes the collector files of the route's points into pasta (an emptied folder): name
// tables, point files, inspection files, "00.TXT" and "TOTAL.RTT". Points without "Arquivo",
// without a configuration that reads, without a tab of 2k to 8k lines in their last channel or
// with a name longer than MaxNomeColetor are left out (the long names listed). A point of more
// than MaxPartesColetor parts ends the export with invalida set. antesDoPonto runs before
// each point (status, window messages).
ResultadoEstrutura MontaEstruturaColetor(const std::vector<TPontoRota>& pontos, const QString& base,
                                         const QString& pasta,
                                         const std::function<void(const QString& arquivo)>& antesDoPonto = {});

// The inspector list of a collector: "Inspec.txt" the names, "Senhas.txt" on the same lines
// each PIN in base 36 (0: an empty line). A row without a PIN is left out of both. The PINs go
// only to the collector's folder, through salvaPrivado (mode 0600), or, where the volume refuses
// modes (FAT), a plain atomic save. True when both files were written; the names are not
// written when the PINs could not be, and neither file is written through a symbolic link.
struct InspetorColetor {
    QString nome;
    std::optional<quint64> pin;
};
bool EscreveListaInspetores(const QString& pasta, const QList<InspetorColetor>& inspetores,
                            const std::function<bool(const QString&, const QByteArray&)>& salvaPrivado = {});

// The path below pasta whose components match partes ignoring case (collector names on FAT,
// data folders made with another case): the exact name first, else the first entry of another
// case. Empty when a component is missing.
QString CaminhoSemCaixa(const QString& pasta, const QStringList& partes);

// Lines of a collector text file (CRLF, LF or CR ends; Windows-1252).
QStringList LinhasColetor(const QByteArray& bytes);
// The lines of a collector text file; none when the path is empty or the file cannot be read.
QStringList LinhasArquivoColetor(const QString& caminho);
// The bytes of collector lines: Windows-1252, each line ended by CRLF.
QByteArray BytesColetor(const QStringList& linhas);

} // namespace koru
