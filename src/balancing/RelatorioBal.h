#pragma once
// The balance report's data: a balancing result file (".BalDados") read into `TRelatorio`, the
// report's variables built from it (the names the templates refer to), the template and result
// files of a folder, and the additional fields kept in the result file's [Dados Adicionais].
#include "balancing/ModeloRelatorio.h"
#include "core/Tipos.h"

#include <QString>
#include <QStringList>

#include <array>

namespace koru {

// The values of one report. Planes are numbered 1 and 2 (see Plano in Balanceamento.h), the
// additional fields 1 to 8 (Campo, NomeDoCampo).
struct TRelatorio {
    static constexpr int MaxCampos = 8;

    float RPMBalanceamento = 0, PesoRotor = 0, Raio1 = 0, Raio2 = 0, ResidualporPlano = 0, ResidualRotorKg = 0,
          RPMTrabalho = 0;
    TValoresRelatorio gmm, ISOG, Gramas, Fase;
    int PlanoUsado = 1;     // 1 or 2
    std::array<QString, MaxCampos> NomeCampo, Campos;
    bool Miligramas = false, DoisPlanos = true;

    QString& Campo(int n);                 // n in 1..MaxCampos
    const QString& Campo(int n) const;
    QString& NomeDoCampo(int n);
    const QString& NomeDoCampo(int n) const;
};

// Reads a result file into r, which is reset first (a key the file lacks reads 0, never a
// previous result's value). Numbers are read with either decimal separator; a value that is no
// number reads 0. nomes are the additional fields (at most MaxCampos): their names and their
// values from [Dados Adicionais] (empty when absent) go into NomeCampo and Campos, the rest
// emptied. False with a message, r reset, when the file cannot be read.
bool LeBalDados(const QString& arquivo, const QStringList& nomes, TRelatorio& r, QString* erro = nullptr);

// The report's variables, in order: category " Balanceamento" with every value of the report as
// text (two decimals and the system's decimal separator) and "Miligramas" as "True" or "False";
// then category " Dados Adicionais" with each named additional field and its value as it stands.
QVector<TVariavelModelo> MontaVariaveis(const TRelatorio& r);

// The additional fields in [Dados Adicionais] of a result file: written (every other line of
// the file kept byte for byte; a file that could not be read is not written, nor one whose
// values hold characters the file's Windows-1252 text cannot: the message names those fields)
// and read (empty for a name the file lacks). False with a message on failure.
bool SalvaDadosAdicionais(const QString& arquivo, const QStringList& nomes, const QStringList& valores,
                          QString* erro = nullptr);
bool LeDadosAdicionais(const QString& arquivo, const QStringList& nomes, QStringList* valores, QString* erro = nullptr);

// The files of a folder (not its sub-folders) whose extension is ext (with its dot, any case),
// as full paths sorted by name.
QStringList ArquivosDaPasta(const QString& pasta, const QString& ext);

inline const QString ExtModelo = QStringLiteral(".RelBal");
inline const QString ExtResultado = QStringLiteral(".BalDados");
inline const QString SecaoDadosAdicionais = QStringLiteral("Dados Adicionais");

} // namespace koru
