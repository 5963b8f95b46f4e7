// The calibration (".CalBal") and result (".BalDados") files of a balancing job. Section and key
// names are fixed Portuguese words, whatever the language of the program.
#include "balancing/Balanceamento.h"

#include "core/Amostras.h"
#include "core/Geral.h"
#include "platform/IniFile.h"
#include "platform/SafePath.h"
#include "platform/Translate.h"

#include <QDir>

#include <algorithm>

#include <cmath>

namespace koru {

namespace {

// SGramas is a section of both kinds of file; SDados, SFase, Sgmm and SISOG are used only for
// results.
const QString SQualidade = QStringLiteral("Qualidade"), SBalanceamento = QStringLiteral("Balanceamento"),
              SCliente = QStringLiteral("Cliente"), SVetores = QStringLiteral("Vetores"), SMassa = QStringLiteral("massa"),
              SGramas = QStringLiteral("Gramas"), SDados = QStringLiteral("Dados"), SFase = QStringLiteral("Fase"),
              Sgmm = QStringLiteral("gmm"), SISOG = QStringLiteral("ISOG");

// Builds the key of one vector component: plane 1, run M2 and amp true give "Plano1M2 Amp". Reader
// and writer both take their keys from here, so they cannot drift apart.
QString chaveVetor(int p, Corrida c, bool amp)
{
    // Indexed by the value of Corrida, so the order of the texts must follow the enum.
    static const char* corridas[] = {"SM", "M1", "M2"};
    return QStringLiteral("Plano%1%2 %3").arg(p).arg(QLatin1String(corridas[int(c)]), amp ? QStringLiteral("Amp") : QStringLiteral("Fase"));
}

QString secaoCampo(int n) { return QStringLiteral("Campo%1").arg(n); }

// Opens the file to write into, keeping the keys of other writers; refuses a file it could not
// read.
bool abreParaGravar(IniFile& ini, const QString& arq, QString* erro)
{
    // The reason goes into a local string first, so that it can be wrapped in the longer message,
    // and erro may be null.
    QString e;
    if (!ini.load(arq, &e)) {
        if (erro)
            *erro = tr_("O arquivo não pôde ser lido e não foi sobrescrito:") + QLatin1Char(' ') + arq
                    + (e.isEmpty() ? QString() : QStringLiteral(" (") + e + QLatin1Char(')'));
        return false;
    }
    // Existence is not asked for, unlike in AbreCalBal: a file that is not there yet simply starts
    // without keys.
    return true;
}

} // namespace

// Stores the picture relative to Base where that is possible, so the path still holds when the
// base folder moves with its contents. When caminhoRelativo gives nothing, the path is stored
// unchanged.
QString FiguraParaArquivo(const QString& figura, const QString& Base)
{
    if (figura.isEmpty())
        return {};
    const QString rel = caminhoRelativo(Base, figura);
    return rel.isEmpty() ? figura : rel;
}

// The reverse of FiguraParaArquivo: an empty value stays empty, and a relative one is placed
// inside Base.
QString FiguraDoArquivo(const QString& valor, const QString& Base)
{
    if (valor.isEmpty())
        return {};
    // A backslash marks a path that may come from another system, so such a value goes through
    // resolveDentroDe even if it counts as absolute here.
    if (QDir::isAbsolutePath(valor) && !valor.contains(QLatin1Char('\\')))
        return valor;
    // A path this system cannot place (another system's, or one leaving the base folder) is
    // kept as it stands: it is written back unchanged and shows as not found.
    const QString local = resolveDentroDe(Base, valor);
    return local.isEmpty() ? valor : local;
}

// Reads a calibration into local copies and assigns them to the members at the end, so a failed
// opening leaves the current job untouched. Bad numbers do not fail it: they are replaced, and for
// the stored corrections also reported in avisos.
bool TBalanceamento::AbreCalBal(const QString& arq, const QString& Base, QString* erro, QStringList* avisos)
{
    IniFile ini;
    QString e;
    // A missing file is an error when opening, hence the extra test of exists.
    if (!ini.load(arq, &e) || !ini.exists()) {
        if (erro)
            *erro = tr_("O arquivo não pôde ser lido:") + QLatin1Char(' ') + arq
                    + (e.isEmpty() ? QString() : QStringLiteral(" (") + e + QLatin1Char(')'));
        return false;
    }
    // Starting from the current job matters for values the file does not settle, such as Modo when
    // all three flags are false.
    TTrabalhoBalance j = Job;
    // The mode is stored as three flags and the last true one wins: Iso and Gmm both true give
    // Gmm. With no flag in the file, the default of Iso selects ISO.
    if (ini.ReadBool(SQualidade, QStringLiteral("Iso"), true))
        j.Modo = ModoQualidade::ISO;
    if (ini.ReadBool(SQualidade, QStringLiteral("Gramas"), false))
        j.Modo = ModoQualidade::Gramas;
    if (ini.ReadBool(SQualidade, QStringLiteral("Gmm"), false))
        j.Modo = ModoQualidade::Gmm;
    j.mg = ini.ReadBool(SQualidade, QStringLiteral("mg"), false);
    const QString zero = QStringLiteral("0");
    j.PesoRotor = ini.ReadString(SQualidade, QStringLiteral("PesoRotor"), zero);
    j.RPMRotor = ini.ReadString(SQualidade, QStringLiteral("RPMRotor"), zero);
    j.IsoG = ini.ReadString(SQualidade, QStringLiteral("IsoG"), QStringLiteral("6,3"));
    j.PesoGramaP1 = ini.ReadString(SQualidade, QStringLiteral("PesoGramaP1"), zero);
    j.PesoGramaP2 = ini.ReadString(SQualidade, QStringLiteral("PesoGramaP2"), zero);

    // Out-of-range counts are pulled to the nearest limit: 9 becomes 5 and -1 becomes 0, while a
    // missing key gives 1.
    j.Medias = std::clamp(ini.ReadInteger(SBalanceamento, QStringLiteral("Medias"), 1), 0, 5);
    j.DoisPlanos = ini.ReadBool(SBalanceamento, QStringLiteral("Planos"), true);
    double ref = 0;
    // A missing RPMRef reads as 0, but text that is no number, or a number too large for a float,
    // keeps the present reference speed.
    float rpmRef = RPMReferencia;
    if (LeReal(ini.ReadString(SBalanceamento, QStringLiteral("RPMRef"), zero), ref) && CabeEmSingle(ref))
        rpmRef = float(ref);

    j.Nome = ini.ReadString(SCliente, QStringLiteral("Nome"));
    j.Peca = ini.ReadString(SCliente, QStringLiteral("Peça"));
    j.Operador = ini.ReadString(SCliente, QStringLiteral("Operador"));
    j.Obs = DecodificaQuebraLinha(ini.ReadString(SCliente, QStringLiteral("Obs")));
    j.Figura = FiguraDoArquivo(ini.ReadString(SCliente, QStringLiteral("Figura")), Base);
    for (int n = 1; n <= 5; ++n)
        j.Campos[size_t(n - 1)] = {ini.ReadString(secaoCampo(n), QStringLiteral("Texto")),
                                   ini.ReadString(secaoCampo(n), QStringLiteral("Titulo"))};
    for (int p : {1, 2})
        for (Corrida c : {Corrida::SM, Corrida::M1, Corrida::M2})
            j.Vetor(p, c) = {ini.ReadString(SVetores, chaveVetor(p, c, true), zero),
                             ini.ReadString(SVetores, chaveVetor(p, c, false), zero)};
    for (int p : {1, 2}) {
        const QString n = QString::number(p);
        Plano(j.Massas, p) = {ini.ReadString(SMassa, QStringLiteral("PesoP") + n, zero),
                              ini.ReadString(SMassa, QStringLiteral("AnguloP") + n, zero),
                              ini.ReadString(SMassa, QStringLiteral("RaioP") + n, zero),
                              ini.ReadString(SMassa, QStringLiteral("DivP") + n, zero)};
    }
    // Corrections stored by the collector's jobs; a value that is no number reads 0.
    TValoresBalance g = Gramas;
    // Each pair ties a key to a field of the copy g, so writing through valor does not touch
    // Gramas yet. Ideal has no key here and keeps its current value.
    for (const auto& [chave, valor] : {std::pair{QStringLiteral("Inicial1"), &Plano(g.Inicial, 1)},
                                       std::pair{QStringLiteral("Inicial2"), &Plano(g.Inicial, 2)},
                                       std::pair{QStringLiteral("Final1"), &Plano(g.Final, 1)},
                                       std::pair{QStringLiteral("Final2"), &Plano(g.Final, 2)}}) {
        double v = 0;
        // A number such as 1e60 parses but does not fit a float, so v must be set back to 0 before
        // the conversion. A missing key reads as "0" and gives no warning.
        if (!LeReal(ini.ReadString(SGramas, chave, zero), v) || !CabeEmSingle(v)) {
            v = 0;
            if (avisos)
                *avisos << tr_("Valor inválido lido como 0:") + QStringLiteral(" [") + SGramas + QStringLiteral("] ") + chave;
        }
        *valor = float(v);
    }
    // Unlike the run vectors above, a missing residual stays an empty text instead of "0". The
    // decimal separator is adjusted in place before the texts are stored.
    for (int p : {1, 2}) {
        QString amp = ini.ReadString(SVetores, QStringLiteral("Plano%1Ref Amp").arg(p));
        QString fase = ini.ReadString(SVetores, QStringLiteral("Plano%1Ref Fase").arg(p));
        AjustaSeparadorDecimal(amp);
        AjustaSeparadorDecimal(fase);
        Plano(j.Residuos, p) = {amp, fase};
    }
    // From here on nothing can fail, so job, corrections and reference speed change together.
    Job = j;
    Gramas = g;
    RPMReferencia = rpmRef;
    // The results held so far belong to the previous job and no longer count as calculated.
    m_calculado = false;
    return true;
}

// Writes the job's inputs, not its results. The stored corrections in Gramas and the "Plano1Ref"
// and "Plano2Ref" keys are not written here; those already in the file survive because it is
// loaded first.
bool TBalanceamento::SalvaCalBal(const QString& arq, const QString& Base, QString* erro) const
{
    IniFile ini;
    if (!abreParaGravar(ini, arq, erro))
        return false;
    // All three flags are written, including the false ones. If only Iso were set, a Gmm flag kept
    // from an earlier save would still be true and would win at the next opening.
    ini.WriteBool(SQualidade, QStringLiteral("Iso"), Job.Modo == ModoQualidade::ISO);
    ini.WriteBool(SQualidade, QStringLiteral("Gramas"), Job.Modo == ModoQualidade::Gramas);
    ini.WriteBool(SQualidade, QStringLiteral("Gmm"), Job.Modo == ModoQualidade::Gmm);
    ini.WriteBool(SQualidade, QStringLiteral("mg"), Job.mg);
    ini.WriteString(SQualidade, QStringLiteral("PesoRotor"), Job.PesoRotor);
    ini.WriteString(SQualidade, QStringLiteral("RPMRotor"), Job.RPMRotor);
    ini.WriteString(SQualidade, QStringLiteral("IsoG"), Job.IsoG);
    ini.WriteString(SQualidade, QStringLiteral("PesoGramaP1"), Job.PesoGramaP1);
    ini.WriteString(SQualidade, QStringLiteral("PesoGramaP2"), Job.PesoGramaP2);
    ini.WriteInteger(SBalanceamento, QStringLiteral("Medias"), Job.Medias);
    ini.WriteBool(SBalanceamento, QStringLiteral("Planos"), Job.DoisPlanos);
    ini.WriteString(SBalanceamento, QStringLiteral("RPMRef"), FormataValor(RPMReferencia));
    ini.WriteString(SCliente, QStringLiteral("Nome"), Job.Nome);
    ini.WriteString(SCliente, QStringLiteral("Peça"), Job.Peca);
    ini.WriteString(SCliente, QStringLiteral("Operador"), Job.Operador);
    // An INI value takes one line, so line breaks in the notes are coded here and decoded in
    // AbreCalBal.
    ini.WriteString(SCliente, QStringLiteral("Obs"), CodificaQuebraLinha(Job.Obs));
    ini.WriteString(SCliente, QStringLiteral("Figura"), FiguraParaArquivo(Job.Figura, Base));
    for (int n = 1; n <= 5; ++n) {
        ini.WriteString(secaoCampo(n), QStringLiteral("Texto"), Job.Campos[size_t(n - 1)].Texto);
        ini.WriteString(secaoCampo(n), QStringLiteral("Titulo"), Job.Campos[size_t(n - 1)].Titulo);
    }
    // The runs are the outer loop here and the inner one in AbreCalBal; this only affects the
    // order of writing, as the keys are found by name.
    for (Corrida c : {Corrida::SM, Corrida::M1, Corrida::M2})
        for (int p : {1, 2}) {
            ini.WriteString(SVetores, chaveVetor(p, c, true), Job.Vetor(p, c).Amp);
            ini.WriteString(SVetores, chaveVetor(p, c, false), Job.Vetor(p, c).Fase);
        }
    for (int p : {1, 2}) {
        const QString n = QString::number(p);
        const TMassaProva& m = Plano(Job.Massas, p);
        ini.WriteString(SMassa, QStringLiteral("PesoP") + n, m.Peso);
        ini.WriteString(SMassa, QStringLiteral("AnguloP") + n, m.Angulo);
        ini.WriteString(SMassa, QStringLiteral("RaioP") + n, m.Raio);
        ini.WriteString(SMassa, QStringLiteral("DivP") + n, m.Div);
    }
    return ini.saveAs(arq, erro);
}

// Writes the result members as they stand, so the calculation has to come first.
bool TBalanceamento::SalvaBalDados(const QString& arq, const QString& Base, QString* erro) const
{
    // Checked before the file is opened: a result that is infinite or not a number is refused as a
    // whole, and an existing file keeps its contents.
    if (!resultadosFinitos() || !std::isfinite(RPMReferencia)) {
        if (erro)
            *erro = MensagemForaDoAlcance();
        return false;
    }
    IniFile ini;
    if (!abreParaGravar(ini, arq, erro))
        return false;
    ini.WriteString(SDados, QStringLiteral("Cliente"), Job.Nome);
    ini.WriteString(SDados, QStringLiteral("Peça"), Job.Peca);
    ini.WriteString(SDados, QStringLiteral("Operador"), Job.Operador);
    ini.WriteString(SDados, QStringLiteral("Obs"), CodificaQuebraLinha(Job.Obs));
    ini.WriteString(SDados, QStringLiteral("ImagemPeca"), FiguraParaArquivo(Job.Figura, Base));
    ini.WriteString(SDados, QStringLiteral("PesoRotor"), Job.PesoRotor);
    ini.WriteString(SDados, QStringLiteral("ClasseISOG"), Job.IsoG);
    ini.WriteString(SDados, QStringLiteral("RPMTrabalho"), Job.RPMRotor);
    ini.WriteString(SDados, QStringLiteral("RPMBalanceamento"), FormataValor(RPMReferencia));
    ini.WriteString(SDados, QStringLiteral("Raio1"), Plano(Job.Massas, 1).Raio);
    ini.WriteString(SDados, QStringLiteral("Raio2"), Plano(Job.Massas, 2).Raio);
    // The same key, such as Inicial1, appears in several sections, one for each unit and one for
    // the phase. Both planes are written even for a one-plane job, so a reader needs UmPlano to
    // know whether plane 2 counts.
    for (int p : {1, 2}) {
        const QString ini_ = QStringLiteral("Inicial%1").arg(p), fim = QStringLiteral("Final%1").arg(p),
                      ideal = QStringLiteral("Ideal%1").arg(p);
        ini.WriteString(SGramas, ini_, FormataValor(Plano(Gramas.Inicial, p)));
        ini.WriteString(SFase, ini_, FormataValor(Plano(Fase.Inicial, p)));
        ini.WriteString(Sgmm, ini_, FormataValor(Plano(gmm.Inicial, p)));
        ini.WriteString(SISOG, ini_, FormataValor(Plano(ISOG.Inicial, p)));
        ini.WriteString(SGramas, fim, FormataValor(Plano(Gramas.Final, p)));
        ini.WriteString(SFase, fim, FormataValor(Plano(Fase.Final, p)));
        ini.WriteString(SISOG, fim, FormataValor(Plano(ISOG.Final, p)));
        ini.WriteString(Sgmm, fim, FormataValor(Plano(gmm.Final, p)));
        // The ideal values are written in the three units only; there is no phase key for them.
        ini.WriteString(SGramas, ideal, FormataValor(Plano(Gramas.Ideal, p)));
        ini.WriteString(Sgmm, ideal, FormataValor(Plano(gmm.Ideal, p)));
        ini.WriteString(SISOG, ideal, FormataValor(Plano(ISOG.Ideal, p)));
    }
    // The inverse of the calibration file's Planos: a two-plane job has Planos true there and
    // UmPlano false here.
    ini.WriteBool(SDados, QStringLiteral("UmPlano"), !Job.DoisPlanos);
    ini.WriteBool(SDados, QStringLiteral("Miligramas"), Job.mg);
    ini.WriteString(SDados, QStringLiteral("PlanoUsado"), QStringLiteral("1"));
    // These two figures are asked of ISO1940 at the moment of saving, not taken from the result
    // members written above.
    ini.WriteString(SDados, QStringLiteral("ResidualRotorKg"), FormataValor(ISO1940.ResidualRotorGmmKg()));
    ini.WriteString(SDados, QStringLiteral("ResidualPlano"), FormataValor(ISO1940.ResidualPlanoPorPlanoGmm()));
    // The five free fields use the same sections and keys as in the calibration file, so a change
    // to secaoCampo affects both formats.
    for (int n = 1; n <= 5; ++n) {
        ini.WriteString(secaoCampo(n), QStringLiteral("Texto"), Job.Campos[size_t(n - 1)].Texto);
        ini.WriteString(secaoCampo(n), QStringLiteral("Titulo"), Job.Campos[size_t(n - 1)].Titulo);
    }
    return ini.saveAs(arq, erro);
}

} // namespace koru
