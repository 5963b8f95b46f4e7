#pragma once
// The trend document (".HST9") as a frame holds it between saves, and its writer from the trend
// and Bode tables.
//
// The writer streams the rows of "Data" and "Bode" straight from the tables, without building
// the document; every other member ("NomeConfig", "Bandas", members unknown to us) is written as
// it was read, in its place. The bytes are those of the document writer (JsonDoc).
//
// The frame keeps those other members with the identity of the file it last read or wrote: its
// size, its modification time to the nanosecond and its inode. Every save goes through a
// temporary file renamed into place, so a save by anyone else (another frame, a rebuild, the
// files browser, another computer over a network mount) gives the name another identity, and
// the document is read again.
#include "frame/GradeTabela.h"
#include "platform/JsonDoc.h"

#include <QString>

#include <optional>

namespace koru {

struct TIdentidadeArquivo {
    bool existe = false;
    qint64 tamanho = 0;
    qint64 modificado = 0;  // nanoseconds since 1970
    quint64 inode = 0;
    quint64 dispositivo = 0;

    static TIdentidadeArquivo De(const QString& nome);
    bool operator==(const TIdentidadeArquivo&) const = default;
};

// The date of a data row of the trend table: its day number, else the date text of its cell
// read in the system's format; 0 for a row without a date.
double DataLinhaTendencia(const TGrade& tendencia, int linha);

// The keys under which the tables keep the bytes the writer made of their rows (TGrade::Escrito):
// a trend row's bytes depend on the number and date format of the moment; the end of a Bode row
// (after its date) does not.
quint32 ChaveEscritoTendencia();
inline constexpr quint32 ChaveEscritoBode = 1;

// The document written from the tables: the members of `membros` in their order, "Data" and
// "Bode" (whatever they hold there) replaced by the rows of the tables, oldest first.
QByteArray EscreveTendencia(const Json& membros, const TGrade& tendencia, const TGrade& bode);
// The same into `out`, whose room is kept from one document to the next.
void EscreveTendencia(QByteArray& out, const Json& membros, const TGrade& tendencia, const TGrade& bode);

// The trend document a frame last read or wrote.
class TTendenciaRetida {
public:
    // Holds the members of the document of `nome` (its rows are left out) with the identity
    // its file had before it was read.
    void Retem(const QString& nome, const Json& raiz, const TIdentidadeArquivo& id);
    // The same with the members already taken out ("Data" and "Bode" null where present).
    void RetemMembros(const QString& nome, Json membros, const TIdentidadeArquivo& id);
    // The document just written from the tables at their present revisions.
    void RetemEscrito(const QString& nome, Json membros, const TGrade& tendencia, const TGrade& bode);
    void Esquece() { m_retido = false; }

    // Holds the document of `nome`, and the file is still the one read or written.
    bool Atual(const QString& nome) const;
    // ... and its rows are what the tables hold now.
    bool EmDiaComAsTabelas(const QString& nome, const TGrade& tendencia, const TGrade& bode) const;
    // The rows of the file were found to be what the tables hold now (see EmDiaComAsTabelas).
    void ConfirmaTabelas(const TGrade& tendencia, const TGrade& bode);

    // The members held; "Data" and "Bode", where the document has them, hold null.
    const Json& Membros() const { return m_membros; }

    // While the file holds the tables' rows: its "Bandas" and the newest rows of its "Data"
    // (at least n of those the trend reader takes, all when it has fewer), read from the bytes
    // the file has for them, as a small document. None when that cannot be told without
    // reading the file (the tables changed, the file is another, the dates are out of order).
    std::optional<Json> Recente(const QString& nome, const TGrade& tendencia, const TGrade& bode, size_t n) const;

private:
    bool m_retido = false;
    QString m_nome;
    TIdentidadeArquivo m_id;
    Json m_membros = Json::object();
    // The revisions of the tables whose rows the file holds; none when that is not known.
    bool m_tabelas = false;
    quint64 m_revTendencia = 0, m_revBode = 0;
    quint32 m_formato = 0;  // the number and date format the rows were written in
};

} // namespace koru
