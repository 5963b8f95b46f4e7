#pragma once
// The trend document of a set-up (".HST9") without a frame: reading it with the difference
// between a missing and an unreadable document, setting an unreadable one aside, the name of
// its next numbered backup and its rows as the trend reader takes them.
//
// The document is a JSON object: "Data" (one row per measurement: date, inclusion flag, RPM,
// temperature, the values of the 15 bands), "Bode" (date, RPM, harmonics 1 to 5), "NomeConfig"
// and "Bandas" (a copy of the band set). Dates are day numbers written as texts.
#include "core/Tipos.h"
#include "platform/JsonDoc.h"

#include <QLocale>
#include <QString>
#include <QStringList>

#include <cstdint>

#include <vector>

namespace koru {

enum class TEstadoTendencia {
    Ausente,   // there is no document of that name
    Lido,      // read: a JSON object whose "Data" and "Bode", where present, are arrays
    Ilegivel,  // there is one, but it cannot be read or is no trend document
};

// Reads the document into doc. For an unreadable one erro tells why and doc is left empty.
TEstadoTendencia CarregaTendencia(const QString& nome, JsonDoc& doc, QString* erro = nullptr);

// Renames an unreadable document beside itself: "<name>.ilegivel_<YYMMDD_HHMMSS>" of the given
// date, with "_2", "_3"... added when that name is taken (an existing file is never replaced).
// The new name, or empty when the rename failed.
QString SeparaTendenciaIlegivel(const QString& nome, double data);

// The first free numbered backup of the document: its extension replaced by ".BK<n>_HST9" for
// the smallest n from 1 whose file does not exist ("V 1kHz 8k.BK1_HST9", "V 1kHz 8k.BK2_HST9").
QString NomeBackupTendencia(const QString& nome);

// The configuration that a trend document names in "NomeConfig" (relative to the base folder,
// either separator), as a clean path below base; empty when the document cannot be read or
// names none. The name is not checked: opening it refuses what lies outside the base.
QString ConfigNomeadaNaTendencia(const QString& base, const QString& historico);

// The warning that a file could not be written ("Erro ao salvar arquivo", its name, the reason).
void AvisoFalhaGravacao(const QString& nome, const QString& erro);

// The date column of the trend and Bode tables: short date and long time (no time at
// midnight); empty without a date.
QString TextoDataTendencia(double dia);

// The same texts (DateTimeToStr's) for many dates in the format settings of the moment: the
// patterns are read once, and dates are written without the locale's formatter where the
// patterns hold only numeric fields, separators and the AM/PM sign.
class TFormatoDataTendencia {
public:
    TFormatoDataTendencia();
    QString Texto(double dia) const;
    // Made for the format settings of the moment.
    bool Atual() const;

private:
    enum class TPeca : uint8_t { Literal, Dia, Dia2, Mes, Mes2, Ano2, Ano4, Hora, Hora2, Hora12, Hora12_2, Minuto,
                                 Minuto2, Segundo, Segundo2, Milesimo3, AmPm };
    struct Peca {
        TPeca tipo = TPeca::Literal;
        QString texto, pm;  // the literal, or the AM and PM texts
    };
    bool compila(const QString& padrao, bool hora, std::vector<Peca>& pecas) const;
    QString m_data, m_hora;
    QLocale m_locale;
    bool m_rapido = false;
    std::vector<Peca> m_pecasData, m_pecasHora;
};

// The band set under "Bandas" ("Nome", "Ativo", "Rele", "FreqInf", "FreqSup", "Nivel1",
// "Nivel2", one element per band; the levels formatted with the user's decimals).
void PoeBandas(JsonDoc& doc, const TAlarme& alarme);

// One row as the trend reader takes it: its date and the texts of its further elements, each
// with "." and "," made the system's decimal separator and an empty text made "0".
struct TLinhaDocumento {
    double Data = 0;
    QStringList Campos;
};
// The rows of the array `chave` ("Data" or "Bode") whose date is above 40000, ordered by date
// (rows of the same date in document order). An element 0 is read as a date-time text in the
// system's format, or else as a number with either decimal separator; empty rows are skipped.
std::vector<TLinhaDocumento> LinhasTendencia(const JsonDoc& doc, const char* chave);
// The last n of those rows (the newest, oldest first), the others' elements left unread.
std::vector<TLinhaDocumento> UltimasLinhasTendencia(const JsonDoc& doc, const char* chave, size_t n);
// The date of a row's element 0 as the reader takes it: a number, a date-time text in the
// system's format, or else a number text with either decimal separator; 0 when it is none.
double DataDoElementoTendencia(const Json& v);

} // namespace koru
