#pragma once
// A trend document (".HST9") read straight from its bytes into the rows the trend and Bode
// tables take, without building the document: the rows of "Data" and "Bode" as texts ready for
// the cells, and every other member ("NomeConfig", "Bandas", members unknown to us) as a small
// document for the frame to keep.
//
// The bytes are parsed by a fast reader. What it refuses (a document in UTF-16, bytes that are
// no UTF-8, half a surrogate pair in an escape, a deep or empty document, numbers beyond range,
// repeated member names...) is read through the document reader (CarregaTendencia), so that
// what a document holds, and how an unreadable one is refused, are the same either way.
#include "frame/DocumentoTendencia.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace koru {

// A value of the document's rows: its text as LinhasTendencia gives it ("." and "," made the
// system's decimal separator, an empty text made "0") and the number a table cell showing that
// text reads (LeReal), NaN where it was not worked out. A value the document repeats is read
// once and shared by every element that holds it.
struct TCampoLido {
    QString Texto;
    double Numero = 0;
};

struct TLinhaLida {
    double Data = 0;
    int Elementos = 0;      // elements of the document row, its date included
    bool Incluida = false;  // element 1 reads "true" (any case)
    uint32_t Primeiro = 0;  // its first element after the date in TTendenciaLida::Campos
    int Campos = 0;         // how many of them are there (those the tables take)
    // Where the row is in TTendenciaLida::Bytes when its bytes there are those the trend writer
    // writes of the row the tables make of it (for a Bode row, its bytes after its date); none
    // (Tamanho 0) when they are not, or that was not found.
    uint32_t Inicio = 0, Tamanho = 0;
};

struct TTendenciaLida {
    TEstadoTendencia Estado = TEstadoTendencia::Ausente;
    QString Erro;  // why an unreadable document was refused
    // The members of the document in their order, "Data" and "Bode" null where it has them (as
    // TTendenciaRetida keeps them); empty unless read.
    Json Membros = Json::object();
    // The rows LinhasTendencia gives (date above 40000, ordered by date, rows of one date in
    // document order), with at most the elements the tables take.
    std::vector<TLinhaLida> Dados, Bode;
    // The values of the rows' elements, and each element as the number of its value.
    std::vector<TCampoLido> Valores;
    std::vector<uint32_t> Campos;

    // The document's bytes, where rows have an Inicio (else empty).
    QByteArray Bytes;

    const TCampoLido& Campo(const TLinhaLida& l, int k) const { return Valores[Campos[l.Primeiro + uint32_t(k)]]; }
    uint32_t Valor(const TLinhaLida& l, int k) const { return Campos[l.Primeiro + uint32_t(k)]; }
};

// Elements after the date that the tables take: inclusion, RPM, temperature and the 15 bands
// of a "Data" row; RPM and the 5 harmonics of a "Bode" row.
inline constexpr int CamposLidosDados = 3 + NumeroBandas;
inline constexpr int CamposLidosBode = 1 + NumeroBode;

// Reads the trend document of that name.
TTendenciaLida LeTendencia(const QString& nome);
// The same into lida, whose lists keep their room (a configuration reads many documents).
void LeTendencia(const QString& nome, TTendenciaLida& lida);
// The same from the document reader (the way taken for what the fast reader refuses).
TTendenciaLida LeTendenciaPeloDocumento(const QString& nome);
// The same for bytes in hand (as the file would hold them) through either way; tests compare
// the two.
TTendenciaLida LeTendenciaDeBytes(const QByteArray& bytes, bool direto = true);

} // namespace koru
