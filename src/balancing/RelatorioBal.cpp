/*
 * Reads a balancing result from its INI file into a record, turns that record into the named text
 * variables that fill a report template, and keeps the user's additional fields in the same file.
 * The normal path is LeBalDados, then MontaVariaveis, whose list goes to the renderer, where
 * placeholders find their values by name. The additional fields have no fixed names: the caller
 * passes the list, and names and values are paired by position. Failures come back as false, with
 * a message where the caller gave a place for one.
 */
#include "balancing/RelatorioBal.h"

#include "balancing/Balanceamento.h"
#include "core/Geral.h"
#include "platform/ConteudoPasta.h"
#include "platform/FormatSettings.h"
#include "platform/IniFile.h"
#include "platform/Translate.h"

#include <QDir>

#include <algorithm>
#include <cmath>

namespace koru {

namespace {

int indiceCampo(int n)
{
    // Fields count from 1 and the arrays from 0. The assertion stops a debug build; otherwise 0
    // falls back to the first field and 9 to the eighth, so the arrays are not overrun.
    Q_ASSERT(n >= 1 && n <= TRelatorio::MaxCampos);
    return std::clamp(n, 1, TRelatorio::MaxCampos) - 1;
}

// A number of the file; 0 when absent or no number.
float leNumero(const IniFile& ini, const QString& secao, const QString& chave)
{
    double v = 0;
    const QString texto = ini.ReadString(secao, chave);
    // Finiteness is tested after narrowing to float, so a number that fits a double but not a
    // float, such as 1e39, also reads 0 and no infinity gets into the report.
    if (texto.trimmed().isEmpty() || !LeReal(texto, v) || !std::isfinite(float(v)))
        return 0;
    return float(v);
}

// "%.2f" in the system's number format.
QString duasCasas(float x)
{
    QString s = QString::number(double(x), 'f', 2);
    // Rounding can leave a sign on nothing: -0.001 gives "-0.00". The comparison needs the point,
    // so it comes before the separator is replaced.
    if (s == QLatin1String("-0.00"))
        s = QStringLiteral("0.00");
    return s.replace(QLatin1Char('.'), FormatSettings::current().decimalSeparator());
}

} // namespace

QString& TRelatorio::Campo(int n) { return Campos[size_t(indiceCampo(n))]; }
const QString& TRelatorio::Campo(int n) const { return Campos[size_t(indiceCampo(n))]; }
QString& TRelatorio::NomeDoCampo(int n) { return NomeCampo[size_t(indiceCampo(n))]; }
const QString& TRelatorio::NomeDoCampo(int n) const { return NomeCampo[size_t(indiceCampo(n))]; }

bool LeBalDados(const QString& arquivo, const QStringList& nomes, TRelatorio& r, QString* erro)
{
    // Reset before anything can fail, so a failed read cannot leave the previous result's values
    // behind.
    r = TRelatorio();
    IniFile ini;
    if (!ini.load(arquivo, erro))
        return false;
    // A successful load does not prove that the file is there, hence the separate test.
    if (!ini.exists()) {
        // A result that is gone is no empty result.
        if (erro)
            *erro = tr_("Não foi possível ler o arquivo") + QLatin1Char(' ') + arquivo;
        return false;
    }
    const QString D = QStringLiteral("Dados");
    r.PesoRotor = leNumero(ini, D, QStringLiteral("PesoRotor"));
    r.RPMTrabalho = leNumero(ini, D, QStringLiteral("RPMTrabalho"));
    r.RPMBalanceamento = leNumero(ini, D, QStringLiteral("RPMBalanceamento"));
    r.Raio1 = leNumero(ini, D, QStringLiteral("Raio1"));
    r.Raio2 = leNumero(ini, D, QStringLiteral("Raio2"));
    r.ResidualRotorKg = leNumero(ini, D, QStringLiteral("ResidualRotorKg"));
    r.ResidualporPlano = leNumero(ini, D, QStringLiteral("ResidualPlano"));
    // The plane number ends the key, as in "Inicial1" or "Final2". The table points into r, so
    // each value is stored directly in its group.
    for (int p : {1, 2}) {
        const QString n = QString::number(p);
        struct {
            const char* secao;
            TValoresRelatorio* v;
            bool ideal;
        } const secoes[] = {{"Gramas", &r.Gramas, true}, {"Fase", &r.Fase, false}, {"gmm", &r.gmm, true}, {"ISOG", &r.ISOG, true}};
        for (const auto& s : secoes) {
            const QString secao = QString::fromLatin1(s.secao);
            Plano(s.v->Inicial, p) = leNumero(ini, secao, QStringLiteral("Inicial") + n);
            Plano(s.v->Final, p) = leNumero(ini, secao, QStringLiteral("Final") + n);
            // The phase group has no ideal value in the file, so its Ideal keeps what the reset
            // gave it.
            if (s.ideal)
                Plano(s.v->Ideal, p) = leNumero(ini, secao, QStringLiteral("Ideal") + n);
        }
    }
    // The file stores the opposite flag; a file without the key counts as two planes.
    r.DoisPlanos = !ini.ReadBool(D, QStringLiteral("UmPlano"), false);
    r.Miligramas = ini.ReadBool(D, QStringLiteral("Miligramas"), false);
    // Only a stored 0 means plane 2; any other number, or no key, means plane 1.
    r.PlanoUsado = ini.ReadInteger(D, QStringLiteral("PlanoUsado"), 1) == 0 ? 2 : 1;
    // Names past the eighth are ignored, and slots without a name stay empty from the reset, which
    // is how MontaVariaveis knows to skip them.
    const int n = std::min<int>(int(nomes.size()), TRelatorio::MaxCampos);
    for (int i = 1; i <= n; ++i) {
        r.NomeDoCampo(i) = nomes[i - 1];
        r.Campo(i) = ini.ReadString(SecaoDadosAdicionais, nomes[i - 1]);
    }
    return true;
}

// The names are what saved templates hold in their placeholders, so changing one here leaves that
// placeholder unfilled in existing templates. Both planes are listed whatever DoisPlanos and
// PlanoUsado say.
QVector<TVariavelModelo> MontaVariaveis(const TRelatorio& r)
{
    QVector<TVariavelModelo> v;
    const auto num = [&](const char* nome, float x) {
        // The names hold accented letters, as in "Ângulo", so they must be decoded as UTF-8.
        v.append({QString::fromUtf8(nome), CategoriaBalanceamento, duasCasas(x)});
    };
    num("RPM Trabalho", r.RPMTrabalho);
    num("RPM Balanceamento", r.RPMBalanceamento);
    num("Peso Rotor", r.PesoRotor);
    num("Raio 1", r.Raio1);
    num("Raio 2", r.Raio2);
    num("Residual por Plano", r.ResidualporPlano);
    num("Residual Rotor Kg", r.ResidualRotorKg);
    num("Ângulo Inicial 1", Plano(r.Fase.Inicial, 1));
    num("Ângulo Inicial 2", Plano(r.Fase.Inicial, 2));
    num("Ângulo Final 1", Plano(r.Fase.Final, 1));
    num("Ângulo Final 2", Plano(r.Fase.Final, 2));
    num("Peso Inicial 1", Plano(r.Gramas.Inicial, 1));
    num("gmm Inicial 1", Plano(r.gmm.Inicial, 1));
    num("gmm Inicial 2", Plano(r.gmm.Inicial, 2));
    num("ISOG Inicial 1", Plano(r.ISOG.Inicial, 1));
    num("ISOG Inicial 2", Plano(r.ISOG.Inicial, 2));
    num("Peso Inicial 2", Plano(r.Gramas.Inicial, 2));
    num("Peso Final 1", Plano(r.Gramas.Final, 1));
    num("Peso Final 2", Plano(r.Gramas.Final, 2));
    num("Ideal Gramas 1", Plano(r.Gramas.Ideal, 1));
    num("Ideal Gramas 2", Plano(r.Gramas.Ideal, 2));
    // The same values as "Peso Final 1" and "Peso Final 2", so a template may use either name.
    num("Atual Gramas 1", Plano(r.Gramas.Final, 1));
    num("Atual Gramas 2", Plano(r.Gramas.Final, 2));
    num("Ideal ISOG 1", Plano(r.ISOG.Ideal, 1));
    num("Ideal ISOG 2", Plano(r.ISOG.Ideal, 2));
    num("Atual ISOG 1", Plano(r.ISOG.Final, 1));
    num("Atual ISOG 2", Plano(r.ISOG.Final, 2));
    num("Ideal gmm 1", Plano(r.gmm.Ideal, 1));
    num("Ideal gmm 2", Plano(r.gmm.Ideal, 2));
    num("Atual gmm 1", Plano(r.gmm.Final, 1));
    num("Atual gmm 2", Plano(r.gmm.Final, 2));
    v.append({QStringLiteral("Miligramas"), CategoriaBalanceamento, r.Miligramas ? QStringLiteral("True") : QStringLiteral("False")});
    // A named field with an empty value is still listed: its placeholder is then replaced by
    // nothing instead of staying visible as "[Name]".
    for (int i = 1; i <= TRelatorio::MaxCampos; ++i)
        if (!r.NomeDoCampo(i).isEmpty())
            v.append({r.NomeDoCampo(i), CategoriaDadosAdicionais, r.Campo(i)});
    return v;
}

bool SalvaDadosAdicionais(const QString& arquivo, const QStringList& nomes, const QStringList& valores, QString* erro)
{
    // An edit holds one line; a pasted line break must not start a line of its own.
    QStringList linhas, recusados;
    // All values are checked before the file is opened, so one bad field stops the whole save and
    // the message can name every refused field at once.
    for (int i = 0; i < nomes.size(); ++i) {
        // A list shorter than nomes gives empty text for the missing values, and those fields are
        // written empty.
        QString v = valores.value(i);
        // Each break character becomes one blank, so a Windows line break leaves two.
        v.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        // A character the file's text cannot hold would come back as "?": nothing is written.
        if (deWindows1252(paraWindows1252(v)) != v)
            recusados << QStringLiteral("\"%1\": %2").arg(nomes[i], tr_("contém caracteres que o arquivo não guarda"));
        linhas << v;
    }
    if (!recusados.isEmpty()) {
        if (erro)
            *erro = tr_("Estes campos não podem ser salvos:") + QLatin1Char('\n') + recusados.join(QLatin1Char('\n'));
        return false;
    }
    IniFile ini;
    // The file is loaded first because saving writes it whole: the other sections must be in
    // memory to survive. If loading fails, nothing is written.
    if (!ini.load(arquivo, erro))
        return false;
    for (int i = 0; i < nomes.size(); ++i)
        ini.WriteString(SecaoDadosAdicionais, nomes[i], linhas[i]);
    return ini.saveAs(arquivo, erro);
}

bool LeDadosAdicionais(const QString& arquivo, const QStringList& nomes, QStringList* valores, QString* erro)
{
    IniFile ini;
    if (!ini.load(arquivo, erro))
        return false;
    // Cleared only after a successful load, so on failure the caller's list is untouched.
    // Afterwards it holds one entry per name, in the order of nomes; valores must not be null.
    valores->clear();
    for (const QString& n : nomes)
        *valores << ini.ReadString(SecaoDadosAdicionais, n);
    return true;
}

QStringList ArquivosDaPasta(const QString& pasta, const QString& ext)
{
    // QDir takes an empty path as the current directory, so without this test the paths would
    // point into the program's working directory.
    if (pasta.isEmpty())
        return {};
    const TConteudoPasta c = LeConteudoPasta(pasta, ext);
    QStringList r;
    const QDir dir(pasta);
    for (const QString& nome : c.arquivos)
        r << dir.filePath(nome);
    return r;
}

} // namespace koru
