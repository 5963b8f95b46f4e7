#pragma once
// The report template wizard without its window: the answers kept in "Relatório.ini" (section
// "Relatório", in the settings folder) and the variables a new template offers for them, in the
// order the balance report fills them.
#include "balancing/ModeloRelatorio.h"

#include <QString>

#include <array>

namespace koru {

struct TOpcoesRelatorio {
    QString Logotipo;                // full local path of the company logo (or as stored)
    QString Desenho;                 // full local path of the part drawing (or as stored)
    int NumeroCampos = 8;            // 1 to 8
    std::array<QString, 8> Campo{};  // names of the additional fields (rows 1 .. NumeroCampos)
    bool MostrarRaio = false, MostrarRPMTrabalho = false, MostrarRPMBalanceamento = false, MostrarGMM = false,
         MostrarGramas = false, MostrarISOG = false, PesoRotor = false;
    bool DoisPlanos = true;
    bool ResidualRotor = false, ResidualporPlano = false;
    int QualMancal = 1;              // plane of a one-plane template, 1 or 2
};

// "Relatório.ini" in the settings folder (given with or without its trailing separator).
QString ArquivoOpcoesRelatorio(const QString& pastaConfiguracao);

// Reads the answers; a missing file gives the defaults. Pictures are stored as the balancing
// files store them: relative to the base folder when inside it. False with a message when the
// file exists but could not be read (the defaults are kept then).
bool LeOpcoesRelatorio(const QString& arq, const QString& Base, TOpcoesRelatorio* o, QString* erro = nullptr);
// Writes the section in the table's order (only "Campo1" .. "Campo" + NumeroCampos), creating
// the folder when missing; a file that could not be read is not written over.
bool GravaOpcoesRelatorio(const QString& arq, const QString& Base, const TOpcoesRelatorio& o, QString* erro = nullptr);

// The new template's variables, each with a blank value: the additional fields (empty rows left
// out), then the balancing values chosen. False with a message naming the rule when a field
// name cannot be a key of the result files.
bool VariaveisDoWizard(const TOpcoesRelatorio& o, QVector<TVariavelModelo>* variaveis, QString* erro = nullptr);

// The new template: an A4 portrait page, the variables above, the logo as the picture
// "Logotipo" at left 10, top 250 and the drawing as "Desenho" at left 10, top 350, each sized to
// its picture and left out when its file does not exist. False with a message (and the template
// untouched) when a name is refused or an existing picture file cannot be read.
bool ModeloDoWizard(const TOpcoesRelatorio& o, TModeloRelatorio* modelo, QString* erro = nullptr);

} // namespace koru
