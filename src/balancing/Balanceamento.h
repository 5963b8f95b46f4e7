#pragma once
// A field-balancing job and its solution: the texts of the job as the window's edits hold them
// (and the calibration file stores them), the ISO 1940 targets, the one- and two-plane solution
// by influence coefficients, trims with the stored coefficients, the machine's reaction to the
// trial masses, the centrifugal force of the corrections, and the calibration (".CalBal") and
// result (".BalDados") files.
//
// Masses are grams, or milligrams throughout when the job's milligram option is on; angles are
// degrees of phase lag; radii mm; speeds RPM. A plane is numbered 1 or 2.
#include "balancing/ISO1940.h"
#include "core/Tipos.h"

#include <QString>
#include <QStringList>

#include <array>
#include <complex>
#include <optional>

namespace koru {

// The value of a plane (1 or 2) in a pair.
template <class T>
T& Plano(std::array<T, 2>& par, int plano)
{
    Q_ASSERT(plano == 1 || plano == 2);
    return par[size_t(plano == 2)];
}
template <class T>
const T& Plano(const std::array<T, 2>& par, int plano)
{
    Q_ASSERT(plano == 1 || plano == 2);
    return par[size_t(plano == 2)];
}

enum class ModoQualidade { ISO, Gramas, Gmm };     // how the quality target is stated
enum class ModoResultado { Gramas, ISOG, Gmm };    // how the quality panels judge
enum class Corrida { SM, M1, M2 };                 // without mass, with trial mass 1, with 2

// The pages of the balancing window, as validation names them.
enum class PaginaBalance { Opcoes, ISO, SemMassa, Massa1, Massa2, Vetores };

struct TVetorTexto {
    QString Amp = QStringLiteral("0"), Fase = QStringLiteral("0");
    bool operator==(const TVetorTexto&) const = default;
};
struct TMassaProva {
    QString Peso = QStringLiteral("0"), Angulo = QStringLiteral("0"), Raio = QStringLiteral("0"),
            Div = QStringLiteral("8");
    bool operator==(const TMassaProva&) const = default;
};
struct TCampoRelatorio {
    QString Texto, Titulo;
};

// Everything a calibration file keeps: the texts of the window's edits.
struct TTrabalhoBalance {
    ModoQualidade Modo = ModoQualidade::ISO;
    bool mg = false;
    QString PesoRotor, RPMRotor, IsoG, PesoGramaP1, PesoGramaP2;
    int Medias = 2;                  // index of the number of averages
    bool DoisPlanos = true;
    QString Nome, Peca, Operador, Obs;
    QString Figura;                  // full local path of the picture of the part (or as stored)
    std::array<TCampoRelatorio, 5> Campos;
    // [plane][run]
    std::array<std::array<TVetorTexto, 3>, 2> Vetores;
    std::array<TMassaProva, 2> Massas;
    // The residual vectors of the two vector displays (a trim's input).
    std::array<TVetorTexto, 2> Residuos;

    TVetorTexto& Vetor(int plano, Corrida c) { return Plano(Vetores, plano)[size_t(c)]; }
    const TVetorTexto& Vetor(int plano, Corrida c) const { return Plano(Vetores, plano)[size_t(c)]; }
};

// A value the calculation needs that is missing: where it is asked for and the message.
enum class CampoBalance {
    ISOG, PesoRotor, RPMRotor, Gramas1, Gramas2,
    Amp, Fase,                 // of the vector given by plano and corrida
    Peso, Angulo, Div, Raio,   // of the trial mass given by plano
    Resultado                  // the values together give a result beyond the singles' range
};
struct TFalhaValidacao {
    PaginaBalance Pagina;
    CampoBalance Campo;
    int plano = 1;
    Corrida corrida = Corrida::SM;
    QString Mensagem;          // translated
};

// What a calculation did.
enum class ResultadoCalculo { Calculado, Invalido, PoucaReacao };

// The reaction of the machine to the trial masses: the four "Reação" fields ("72%", empty when
// not computed) and the two warning labels.
struct TReacoes {
    QString R11, R21, R12, R22;
    QString AvisoM1, AvisoM2;
};

class TBalanceamento {
public:
    TTrabalhoBalance Job;
    ModoResultado Resultado = ModoResultado::Gramas;
    TValoresBalance Gramas, Fase, gmm, ISOG;
    float Rotacao = 0, RPMReferencia = 0;
    std::array<float, 2> ForcaPlano{};
    TISO1940 ISO1940;

    // ---- Targets ------------------------------------------------------------------------
    // Fills the Ideal values from the job's quality statement.
    void CalculaIdeal();
    // "Massa Sugerida: a a 2a Gramas" of a plane (after CalculaIdeal).
    QString TextoSugestao(int plano) const;
    // "ISO G = ..." CR "Gramas = ..." CR "g.mm = ..." of a plane; empty when its radius is 0.
    QString TextoQualidadeCalculada(int plano) const;

    // ---- Solution -----------------------------------------------------------------------
    // The first missing value, in the order the window asks for them; none when all are there.
    std::optional<TFalhaValidacao> ValidaDados() const;
    // Validates and solves. A one-plane job ignores what plane 2 holds (its typed values stay)
    // and clears plane 2's initial and final results. A machine that did not
    // react (a singular two-plane matrix, a one-plane response of zero) gives PoucaReacao:
    // results stay as they were and the stored coefficients are cleared. Values that each
    // fit but together give a result that no single holds are refused as Invalido (campo
    // Resultado), the results as they were.
    ResultadoCalculo CalculaBalanceamento(std::optional<TFalhaValidacao>* falha = nullptr);
    // Whether the last calculation of this job succeeded (an opened job clears it).
    bool Calculado() const { return m_calculado; }
    bool TemCoeficientes() const { return m_coef2 || m_coef1; }
    // A trim with the residual vectors (with the correction in place); false, with nothing
    // changed, without stored coefficients, with a residual amplitude not above 0 or with a
    // result that no single holds.
    bool Refina(const TVetor& r1, const TVetor& r2);
    // The residual vectors of the job (the vector displays' fields), read with either separator.
    TVetor Residuo(int plano) const;
    // Inicial := Final of plane 1, and of plane 2 with two planes.
    void DefineInicial();

    float RespostaPorGrama() const { return m_respostaPorGrama; }
    float AnguloResposta() const { return m_anguloResposta; }

    // ---- Reaction, force ----------------------------------------------------------------
    static uint16_t Reacao(float ampCom, float faseCom, float ampSem, float faseSem);
    TReacoes Reacoes() const;
    // Forces of both planes from the corrections shown (grams, or milligrams in milligram
    // mode), at Rotacao or, before any reading, at the reference speed.
    void CalculaForca(const std::array<float, 2>& massas);
    // The velocity panel of a display: amplitude field text, " mm/s" CR with an accelerometer,
    // "F= " force " kg".
    QString TextoVelocidade(int plano, const QString& amplitude, bool acelerometro) const;

    // ---- Texts of the result panels -----------------------------------------------------
    QString UnidadeMassa() const { return Job.mg ? QStringLiteral("mg") : QStringLiteral("g"); }
    // "Ideal: ..." CR "Atual: ..." of a plane in the result mode, or "Faltam dados"; abaixo is
    // true when the correction is not below the target.
    QString TextoResidual(int plano, bool* abaixo = nullptr) const;

    // ---- Values of the job's texts ------------------------------------------------------
    static float Valor(const QString& texto);   // either separator; 0 when no finite single
    TVetor Vetor(int plano, Corrida c) const;
    float Raio(int plano) const { return Valor(Plano(Job.Massas, plano).Raio); }

    // ---- Files --------------------------------------------------------------------------
    // Reads a calibration file into the job; Base is the base data folder (pictures stored
    // relative to it). False, with nothing changed, when it cannot be read. Values of
    // "Gramas" that are no number read 0, each named in avisos.
    bool AbreCalBal(const QString& arq, const QString& Base, QString* erro, QStringList* avisos = nullptr);
    bool SalvaCalBal(const QString& arq, const QString& Base, QString* erro) const;
    // Refuses (no file written) values that are not finite.
    bool SalvaBalDados(const QString& arq, const QString& Base, QString* erro) const;
    // "O resultado do cálculo passa do alcance dos números..." (translated).
    static QString MensagemForaDoAlcance();

private:
    void calculaDoisPlanos();
    bool calculaUmPlano();
    void calculaCorrecao(std::complex<double> x1, std::complex<double> x2);
    void aplicaCorrecao(int plano, float massa, float angulo);
    float gramas(float massa) const { return Job.mg ? massa / 1000.0f : massa; }
    void limpaResultadosPlano2();
    bool resultadosFinitos() const;

    bool m_calculado = false;
    bool m_coef2 = false, m_coef1 = false;
    std::complex<double> m_inv[2][2];
    float m_respostaPorGrama = 0, m_anguloResposta = 0;
};

// The job's picture path as a file stores it (relative to Base with '\', or the full path
// outside it) and back (the stored text itself when it cannot be placed here).
QString FiguraParaArquivo(const QString& figura, const QString& Base);
QString FiguraDoArquivo(const QString& valor, const QString& Base);

} // namespace koru
