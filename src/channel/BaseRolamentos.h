#pragma once
// The bearing database "KORUR.dll": a plain text file (never loaded as a library) with one
// bearing per line, Windows-1252, CR LF or LF line ends, fields separated by TAB:
//   maker code, model, rolling elements, FTF, BSF, BPFO, BPFI
// each coefficient in thousandths of an order coded as three characters of 6 bits counted
// from "0" ("07d" is 500). Empty lines and lines of 255 characters or more are skipped; every
// other line is listed and searched, the last one too. Makers are the first three characters
// of the maker field, grouped without regard to case.
#include "core/Tipos.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

namespace koru {

inline constexpr const char* NomeBaseRolamentos = "KORUR.dll";
// A line of this many characters or more is not a bearing.
inline constexpr int TamanhoMaxLinhaRol = 255;

// Three coded characters to their unsigned 16-bit value: (c1 - 48) x 4096 + (c2 - 48) x 64
// + (c3 - 48), modulo 65536. Missing characters count as "0".
uint16_t DecodificaRol(const QString& codigo);
// The three characters of a value 0 .. 65535 (the inverse of DecodificaRol).
QString CodificaRol(uint16_t valor);

// The search key of a text: upper case, without " ", "/", "(", ")", "[", "]" and "-".
QString NormalizaBuscaRol(const QString& texto);

// A coefficient as the selection panes show it: value / 1000 in the shortest decimal form
// with the system's separator (398 gives "0.398").
QString TextoCoeficienteRol(int32_t milesimos);

// One line of the database as the search grid shows it.
struct TLinhaRol {
    QString Marca;       // maker field
    QString Modelo;      // model field
    QString Elementos;   // as read ("0" when unknown)
    std::array<QString, 4> Codigos;  // FTF, BSF, BPFO, BPFI, coded as read
    // The elements as the grid shows them: "?" for "0".
    QString ElementosTexto() const;
    // The bearing this line selects: maker cut to 3 and model to 15 characters, elements
    // as a number (0 when no number), the four coefficients decoded.
    TRol Rol() const;
};

// A maker of the filter list with its number of lines.
struct TMarcaRol {
    QString Codigo;      // upper-cased first three characters of the maker field
    int Total = 0;
};

// The folders where the database is looked for: beside the program, then the installed data
// folders ("koru" below the system's data folders, then the folder the build installs to).
QStringList PastasBaseRolamentos();
// The database file of the first folder that holds one; empty when there is none.
QString LocalizaBaseRolamentos();

class TBaseRolamentos {
public:
    // The database at caminho (LocalizaBaseRolamentos() when empty).
    explicit TBaseRolamentos(const QString& caminho = {});

    QString Caminho() const { return m_caminho; }
    bool Existe() const;

    // CarregaMarcasRol: the makers of the file, sorted without regard to case, each with its
    // count; element 0 is every line ("Todos"). False, with only element 0 (count 0), when the
    // file is missing or unreadable; the caller tells the user (at start, without a box).
    bool CarregaMarcas();
    const std::vector<TMarcaRol>& Marcas() const { return m_marcas; }
    // The texts of the maker filter: "Todos (n)" (the translated "Todos") then "CODE (n)".
    QStringList TextosMarcas() const;
    // The maker code of a filter item's text: the upper-cased first three characters; empty
    // for element 0.
    static QString FiltroDoTexto(const QString& texto, int indice);

    // BuscaRol: every line whose normalised model holds the normalised search text; with
    // marca not empty, only lines of that maker (upper-cased first three characters). The file
    // is read again for every search. An empty key gives no line and ok true; a missing or
    // unreadable file gives the warning above and ok false.
    std::vector<TLinhaRol> Busca(const QString& texto, const QString& marca = {}, bool* ok = nullptr) const;

private:
    // The file's bytes; false when it is missing or cannot be read.
    bool LeDados(QByteArray& dados) const;

    QString m_caminho;
    std::vector<TMarcaRol> m_marcas;
};

} // namespace koru
