/*
 * Keeps the report wizard's answers in one section of an INI file and turns them into a new
 * template. Reading and writing share the table FlagsAntes and the helper chaveCampo, so a key has
 * the same spelling both ways. ModeloDoWizard first has VariaveisDoWizard turn the answers into
 * variables, then adds the picture items, and hands its result over only when each step succeeded.
 * Failures come back as false with a message in erro.
 */
#include "balancing/WizardRelatorio.h"

#include "balancing/Balanceamento.h"
#include "platform/IniFile.h"
#include "platform/Translate.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace koru {

namespace {

const QString SRelatorio = QStringLiteral("Relatório");

// The check boxes' keys in the table's order, between "Campo"n and "QualMancal".
struct ChaveFlag {
    const char* chave;
    bool TOpcoesRelatorio::*campo;
};
// Pairs each key with the member it fills, so the reading and the writing loop need no code of
// their own for a flag: a new one takes a row here. The rows' order is the order of the keys in
// the file.
const ChaveFlag FlagsAntes[] = {
    {"MostrarRaio", &TOpcoesRelatorio::MostrarRaio},
    {"MostrarRPMTrabalho", &TOpcoesRelatorio::MostrarRPMTrabalho},
    {"MostrarRPMBalanceamento", &TOpcoesRelatorio::MostrarRPMBalanceamento},
    {"MostrarGMM", &TOpcoesRelatorio::MostrarGMM},
    {"MostrarGramas", &TOpcoesRelatorio::MostrarGramas},
    {"MostrarISOG", &TOpcoesRelatorio::MostrarISOG},
    {"PesoRotor", &TOpcoesRelatorio::PesoRotor},
    {"DoisPlanos", &TOpcoesRelatorio::DoisPlanos},
    {"Residual Rotor", &TOpcoesRelatorio::ResidualRotor},
    {"ResidualporPlano", &TOpcoesRelatorio::ResidualporPlano},
};

// Rows count from 1 in the file but from 0 in the array: "Campo1" belongs to Campo[0], "Campo8" to
// Campo[7].
QString chaveCampo(int n) { return QStringLiteral("Campo") + QString::number(n); }

} // namespace

QString ArquivoOpcoesRelatorio(const QString& pastaConfiguracao)
{
    return QDir(pastaConfiguracao).filePath(QStringLiteral("Relatório.ini"));
}

bool LeOpcoesRelatorio(const QString& arq, const QString& Base, TOpcoesRelatorio* o, QString* erro)
{
    *o = TOpcoesRelatorio();
    IniFile ini;
    QString e;
    if (!ini.load(arq, &e)) {
        if (erro)
            *erro = tr_("O arquivo não pôde ser lido:") + QLatin1Char(' ') + arq;
        return false;
    }
    o->Logotipo = FiguraDoArquivo(ini.ReadString(SRelatorio, QStringLiteral("Logotipo")), Base);
    o->Desenho = FiguraDoArquivo(ini.ReadString(SRelatorio, QStringLiteral("Desenho")), Base);
    // Campo has room for eight names, so the count is forced into 1 to 8 before it serves as a
    // loop limit: a stored 12 reads as 8, a stored 0 as 1.
    o->NumeroCampos = std::clamp(ini.ReadInteger(SRelatorio, QStringLiteral("NumeroCampos"), 8), 1, 8);
    for (int n = 1; n <= o->NumeroCampos; ++n)
        o->Campo[n - 1] = ini.ReadString(SRelatorio, chaveCampo(n));
    // The value already in the structure is the default for a missing key, so DoisPlanos stays
    // true while the other flags stay false. Any number but 0 counts as true.
    for (const ChaveFlag& f : FlagsAntes)
        o->*f.campo = ini.ReadInteger(SRelatorio, QString::fromUtf8(f.chave), o->*f.campo ? 1 : 0) != 0;
    // Anything but 2, damaged values included, becomes plane 1; the writing side narrows it the
    // same way.
    o->QualMancal = ini.ReadInteger(SRelatorio, QStringLiteral("QualMancal"), 1) == 2 ? 2 : 1;
    return true;
}

bool GravaOpcoesRelatorio(const QString& arq, const QString& Base, const TOpcoesRelatorio& o, QString* erro)
{
    IniFile ini;
    QString e;
    // The present contents are loaded before the change because only this one section is erased
    // and rewritten below; the rest of what was loaded goes back with saveAs.
    if (!ini.load(arq, &e)) {
        if (erro)
            *erro = tr_("O arquivo não pôde ser lido e não foi sobrescrito:") + QLatin1Char(' ') + arq;
        return false;
    }
    QDir().mkpath(QFileInfo(arq).absolutePath());
    // The section is written anew, so its keys keep the table's order and a smaller number of
    // fields leaves no rows of a former one behind.
    ini.EraseSection(SRelatorio);
    const int n = std::clamp(o.NumeroCampos, 1, 8);
    ini.WriteString(SRelatorio, QStringLiteral("Logotipo"), FiguraParaArquivo(o.Logotipo, Base));
    ini.WriteString(SRelatorio, QStringLiteral("Desenho"), FiguraParaArquivo(o.Desenho, Base));
    ini.WriteInteger(SRelatorio, QStringLiteral("NumeroCampos"), n);
    for (int i = 1; i <= n; ++i)
        ini.WriteString(SRelatorio, chaveCampo(i), o.Campo[i - 1]);
    for (const ChaveFlag& f : FlagsAntes)
        ini.WriteInteger(SRelatorio, QString::fromUtf8(f.chave), o.*f.campo ? 1 : 0);
    ini.WriteInteger(SRelatorio, QStringLiteral("QualMancal"), o.QualMancal == 2 ? 2 : 1);
    if (!ini.saveAs(arq, &e)) {
        if (erro)
            *erro = e;
        return false;
    }
    return true;
}

bool VariaveisDoWizard(const TOpcoesRelatorio& o, QVector<TVariavelModelo>* variaveis, QString* erro)
{
    variaveis->clear();
    QStringList linhas;
    for (int n = 0; n < std::clamp(o.NumeroCampos, 1, 8); ++n)
        linhas << o.Campo[size_t(n)];
    // One refused name rejects the whole list. As variaveis was cleared above, the caller then
    // gets an empty list, not a partial one.
    const TNomesCampos nomes = FiltraNomesCampos(linhas);
    if (!nomes.Recusados.isEmpty()) {
        if (erro)
            *erro = MensagemNomesCampos(nomes);
        return false;
    }
    // The blank value is a single space, not an empty string.
    const QString branco = QStringLiteral(" ");
    for (const QString& nome : nomes.Aceitos)
        variaveis->append({nome, CategoriaDadosAdicionais, branco});

    // The suffixes for the values kept per plane. With two planes QualMancal has no effect; with
    // one plane the list holds just "1" or "2".
    QStringList planos;
    if (o.DoisPlanos)
        planos << QStringLiteral("1") << QStringLiteral("2");
    else
        planos << QString::number(o.QualMancal == 2 ? 2 : 1);
    auto add = [&](const QString& nome) { variaveis->append({nome, CategoriaBalanceamento, branco}); };
    // The plane is the outer loop, so all the names of plane 1 come before those of plane 2: "gmm
    // Inicial 1", "Ideal gmm 1", "Atual gmm 1", then "gmm Inicial 2" and so on.
    auto porPlano = [&](std::initializer_list<const char*> bases) {
        for (const QString& p : planos)
            for (const char* b : bases)
                add(QString::fromUtf8(b) + QLatin1Char(' ') + p);
    };
    if (o.PesoRotor)
        add(QStringLiteral("Peso Rotor"));
    if (o.MostrarRaio)
        porPlano({"Raio"});
    if (o.ResidualRotor)
        add(QStringLiteral("Residual Rotor Kg"));
    if (o.ResidualporPlano)
        add(QStringLiteral("Residual por Plano"));
    if (o.MostrarGramas)
        porPlano({"Ângulo Inicial", "Ângulo Final", "Peso Inicial", "Peso Final", "Ideal Gramas", "Atual Gramas"});
    if (o.MostrarGMM)
        porPlano({"gmm Inicial", "Ideal gmm", "Atual gmm"});
    if (o.MostrarISOG)
        porPlano({"ISOG Inicial", "Ideal ISOG", "Atual ISOG"});
    if (o.MostrarRPMTrabalho)
        add(QStringLiteral("RPM Trabalho"));
    if (o.MostrarRPMBalanceamento)
        add(QStringLiteral("RPM Balanceamento"));
    return true;
}

bool ModeloDoWizard(const TOpcoesRelatorio& o, TModeloRelatorio* modelo, QString* erro)
{
    // Built apart from *modelo, so a return halfway leaves the caller's template as it was.
    TModeloRelatorio m;
    if (!VariaveisDoWizard(o, &m.Variaveis, erro))
        return false;
    const std::pair<const QString*, const char*> figuras[] = {{&o.Logotipo, "Logotipo"}, {&o.Desenho, "Desenho"}};
    double topo = 250;
    for (const auto& [arq, nome] : figuras) {
        if (!arq->isEmpty() && QFileInfo(*arq).isFile()) {
            TItemModelo f;
            f.Tipo = TipoItemModelo::Figura;
            f.Nome = QString::fromLatin1(nome);
            QSize tamanho;
            if (!ImagemParaModelo(*arq, &f.Imagem, &tamanho, erro))
                return false;
            f.Geometria = QRectF(QPointF(10, topo), QSizeF(tamanho));
            m.Itens << f;
        }
        // Moves on even when the logo was left out, so the drawing sits at 350 in either case.
        topo = 350;
    }
    modelo->Pagina = m.Pagina;
    modelo->Variaveis = m.Variaveis;
    modelo->Itens = m.Itens;
    return true;
}

} // namespace koru
