/*
 * Turns the points of a route into the small text files a collector works with, and holds the
 * helpers for that format: levels, base-36 numbers, table prefixes, line endings and name lookup
 * without regard to case. MontaEstruturaColetor takes the points in route order, gives each name
 * below the top folder a position in its parent's table, and builds file names from the codes of
 * those positions. The content stays in memory until the last point is done, so a route refused on
 * the way writes nothing. The inspectors' list is written separately, as two files paired line by
 * line.
 */
#include "routes/EstruturaColetor.h"

#include "core/Geral.h"
#include "platform/AtomicSave.h"
#include "platform/IniFile.h"
#include "platform/JsonDoc.h"
#include "platform/SafePath.h"
#include "platform/Translate.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <cmath>

namespace koru {

// Gives a level in whole tenths: 4.5 becomes "45". Blank, unreadable or infinite input gives "0",
// which cannot be told from a real level of zero.
QString NivelParaColetorNormalizado(const QString& texto)
{
    double v = 0;
    if (texto.trimmed().isEmpty() || !LeReal(texto, v) || !std::isfinite(v))
        return QStringLiteral("0");
    const float dez = float(v) * 10.0f;
    // The product is tested again because a finite double can overflow to infinity as a float; the
    // limit also keeps the conversion to an integer in range.
    if (!std::isfinite(dez) || std::fabs(dez) > 2e9f)
        return QStringLiteral("0");
    // In the default rounding mode nearbyint takes halves to the even neighbour: 0.25 gives 2.5
    // and then "2", 0.75 gives 7.5 and then "8".
    return QString::number(qint64(std::nearbyint(dez)));
}

// Digits come out lowest first and are put in front: 46 gives A (46 % 36 = 10), then 1, so "1A".
// Zero gives an empty text, not "0".
QString ParaBase36(quint64 n)
{
    static const char digitos[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    QString s;
    while (n > 0) {
        s.prepend(QLatin1Char(digitos[n % 36]));
        n /= 36;
    }
    return s;
}

QString PrefixoTabela(const QStringList& codigosAcima)
{
    if (codigosAcima.isEmpty())
        return QStringLiteral("0");
    QString p;
    // The codes arrive from the top down and are joined from the deepest up: "1" then "2" gives
    // "21".
    for (qsizetype i = codigosAcima.size() - 1; i >= 0; --i)
        p += codigosAcima[i];
    return p;
}

bool EscreveListaInspetores(const QString& pasta, const QList<InspetorColetor>& inspetores,
                            const std::function<bool(const QString&, const QByteArray&)>& salvaPrivado)
{
    // Both lists grow in the same step, so line n of one file belongs to line n of the other; an
    // inspector without a PIN appears in neither.
    QStringList nomes, senhas;
    for (const InspetorColetor& i : inspetores)
        if (i.pin) {
            nomes << i.nome;
            senhas << ParaBase36(*i.pin);
        }
    const QString inspec = QDir(pasta).filePath(QStringLiteral("Inspec.txt"));
    const QString senha = QDir(pasta).filePath(QStringLiteral("Senhas.txt"));
    const QByteArray bytes = BytesColetor(senhas);
    // A link planted on the volume in either file's place would have the list written into
    // whatever file it names.
    if (QFileInfo(senha).isSymLink() || QFileInfo(inspec).isSymLink())
        return false;
    const bool privado = salvaPrivado ? salvaPrivado(senha, bytes) : salvaAtomicoPrivado(senha, bytes);
    // The names only follow PINs that were written: an old "Senhas.txt" would pair them with
    // the wrong lines.
    if (!privado && !salvaAtomico(senha, bytes))
        return false;
    return salvaAtomico(inspec, BytesColetor(nomes));
}

// Finds a path whose parts may differ in case from the names on the volume. An exact name wins at
// each level; otherwise the first entry that matches without regard to case is taken, and no other
// candidate is tried if a later part is missing. A part without a match gives an empty path, and
// no parts give pasta itself.
QString CaminhoSemCaixa(const QString& pasta, const QStringList& partes)
{
    QString atual = pasta;
    for (const QString& parte : partes) {
        const QString exato = QDir(atual).filePath(parte);
        if (QFileInfo::exists(exato)) {
            atual = exato;
            continue;
        }
        const QStringList nomes = QDir(atual).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        const auto it = std::find_if(nomes.begin(), nomes.end(),
                                     [&](const QString& n) { return n.compare(parte, Qt::CaseInsensitive) == 0; });
        if (it == nomes.end())
            return {};
        atual = QDir(atual).filePath(*it);
    }
    return atual;
}

QStringList LinhasColetor(const QByteArray& bytes)
{
    QString texto = deWindows1252(bytes);
    // CRLF must go first: replacing single CRs before it would turn each CRLF into two line ends
    // and add blank lines.
    texto.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    texto.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList linhas = texto.split(QLatin1Char('\n'));
    // Only the piece after the final line end is dropped, so "A", blank, "B" keeps its blank line,
    // and an empty file gives no lines instead of one.
    if (!linhas.isEmpty() && linhas.last().isEmpty())
        linhas.removeLast();
    return linhas;
}

QStringList LinhasArquivoColetor(const QString& caminho)
{
    QByteArray bytes;
    // An unreadable file gives the same empty list as an empty one, so a caller that needs the
    // difference must test for the file itself.
    if (caminho.isEmpty() || !leArquivoInteiro(caminho, bytes))
        return {};
    return LinhasColetor(bytes);
}

// Each line, the last included, ends in CRLF, which LinhasColetor takes off again; an empty list
// gives no bytes.
QByteArray BytesColetor(const QStringList& linhas)
{
    QByteArray b;
    for (const QString& l : linhas) {
        b += paraWindows1252(l);
        b += "\r\n";
    }
    return b;
}

bool ItensInspecao(const QString& caminho, QStringList* itens)
{
    JsonDoc doc;
    if (!QFileInfo::exists(caminho) || !doc.load(caminho))
        return false;
    const Json* tabelas = membro(doc.root(), "Tabelas");
    if (!tabelas || !tabelas->is_array())
        return false;
    // Cleared only once the document has proved usable, so a false return leaves the caller's list
    // as it was.
    itens->clear();
    for (const Json& tabela : *tabelas) {
        const Json* linhas = membro(tabela, "Linhas");
        if (!linhas || !linhas->is_array())
            continue;
        for (const Json& linha : *linhas) {
            QString texto;
            if (const Json* t = membro(linha, "0"))
                JsonDoc::asText(*t, &texto);
            // A row without a readable "0" still adds an empty text, so an item's position stays
            // that of its row.
            itens->append(texto);
        }
    }
    return true;
}

namespace {

// The set-up of one kind of measurement in a point file.
struct AbaColetor {
    // The zeros stand for a kind that has no tab, so the point file's lines keep their three
    // places.
    QString freq = QStringLiteral("0"), pontos = QStringLiteral("0"), medias = QStringLiteral("0");
    QString nivel1 = QStringLiteral("0"), nivel2 = QStringLiteral("0");
};

QString textoDe(const Json* v)
{
    QString s;
    if (v)
        JsonDoc::asText(*v, &s);
    return s;
}

QString digito(const Json& aba, const char* chave, qint64 maximo)
{
    qint64 n = 0;
    const Json* v = membro(aba, chave);
    if (!v || !JsonDoc::asInteger(*v, &n) || n < 0)
        return QStringLiteral("0");
    // With a maximum of 9 the value stays one character wide, which the F, P and M lines need as
    // they join digits without a separator: 4, 12 and 0 give "F490".
    return QString::number(std::min(n, maximo));
}

QString nivel(const Json& aba, const char* chave, int banda)
{
    const Json* lista = membro(membro(aba, "Bandas"), chave);
    // A band beyond the end of the list counts as level "0" and leaves the tab's other values in
    // use.
    if (!lista || !lista->is_array() || size_t(banda) >= lista->size())
        return QStringLiteral("0");
    return NivelParaColetorNormalizado(textoDe(&(*lista)[size_t(banda)]));
}

// The six lines of a point file from its configuration's channels (the last channel with a tab
// of the three kinds decides); empty when none has one.
QStringList linhasPonto(const Json& canais, int ordinal)
{
    QStringList linhas;
    for (const Json& canal : canais) {
        const Json* abas = membro(canal, "Abas");
        if (!abas || !abas->is_array())
            continue;
        // Declared inside the loop, so a channel never inherits values from the one before it.
        AbaColetor kinds[3];  // velocity, envelope, acceleration
        bool alguma = false;
        for (const Json& aba : *abas) {
            qint64 norma = -1;
            const Json* n = membro(aba, "Norma");
            if (!n || !JsonDoc::asInteger(*n, &norma))
                continue;
            // Maps Norma 2, 0 and 1 to the places 0, 1 and 2; tabs with another Norma are passed
            // over.
            const int k = norma == 2 ? 0 : norma == 0 ? 1 : norma == 1 ? 2 : -1;
            if (k < 0)
                continue;
            // Velocity takes its levels from the first band, the other two kinds from the second.
            const int banda = k == 0 ? 0 : 1;
            // A later tab of the same kind in this channel replaces the earlier one.
            kinds[k] = {digito(aba, "FreqMax", 9), digito(aba, "NroPontos", 9), digito(aba, "Medias", 9),
                        nivel(aba, "Nivel1", banda), nivel(aba, "Nivel2", banda)};
            alguma = true;
        }
        if (!alguma)
            continue;
        linhas = {QStringLiteral("A1,%1,%2,%3").arg(kinds[0].nivel1, kinds[1].nivel1, kinds[2].nivel1),
                  QStringLiteral("A2,%1,%2,%3").arg(kinds[0].nivel2, kinds[1].nivel2, kinds[2].nivel2),
                  QStringLiteral("F") + kinds[0].freq + kinds[1].freq + kinds[2].freq,
                  QStringLiteral("P") + kinds[0].pontos + kinds[1].pontos + kinds[2].pontos,
                  QStringLiteral("M") + kinds[0].medias + kinds[1].medias + kinds[2].medias,
                  QString::number(ordinal)};
    }
    return linhas;
}

// The last channel has a tab of 2k, 4k or 8k lines.
bool ultimoCanalUtil(const Json& canais)
{
    if (canais.empty())
        return false;
    const Json* abas = membro(canais.back(), "Abas");
    if (!abas || !abas->is_array())
        return false;
    for (const Json& aba : *abas) {
        qint64 n = -1;
        const Json* v = membro(aba, "NroPontos");
        if (v && JsonDoc::asInteger(*v, &n) && n >= 0 && n <= 2)
            return true;
    }
    return false;
}

} // namespace

ResultadoEstrutura MontaEstruturaColetor(const std::vector<TPontoRota>& pontos, const QString& base,
                                         const QString& pasta,
                                         const std::function<void(const QString&)>& antesDoPonto)
{
    ResultadoEstrutura r;
    QHash<QString, QStringList> tabelas;  // prefix -> names in order
    QStringList ordemTabelas;
    QHash<QString, QStringList> arquivos;  // point and inspection files
    QStringList ordemArquivos;

    for (const TPontoRota& p : pontos) {
        // Called before the checks, so points that end up skipped are announced too.
        if (antesDoPonto)
            antesDoPonto(p.Arquivo);
        if (p.Arquivo.isEmpty())
            continue;
        const QString config = CaminhoConfigPonto(base, p.Arquivo);
        if (config.isEmpty() || !QFileInfo::exists(config))
            continue;
        QString rel = p.Arquivo;
        // Both separators become one, so the split below gives the same parts however the route
        // spells the path.
        rel.replace(QLatin1Char('/'), QLatin1Char('\\'));
        if (rel.endsWith(QLatin1String(".CFG9"), Qt::CaseInsensitive))
            rel.chop(5);
        const QStringList partes = rel.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
        if (partes.size() > MaxPartesColetor) {
            r.invalida = true;
            r.aviso = tr_("Estrutura de Rota Inválida") + QLatin1Char('\n') + tr_("Diminua a quantidade de sub-pastas")
                + QStringLiteral(":\n\n") + partes.mid(0, 5).join(QLatin1Char('\n'));
            return r;
        }
        if (partes.size() < 2)
            continue;  // a configuration in the base folder itself has no place on the collector
        // topo is set only by an accepted point, so one skipped earlier does not fix the top
        // folder. This test comes before the name and channel checks, though, so a point they
        // would skip can still refuse the route.
        if (r.pontos > 0 && partes[0].compare(r.topo, Qt::CaseInsensitive) != 0) {
            // One top folder per route: the collector's readings come back below one.
            r.invalida = true;
            r.aviso = tr_("Estrutura de Rota Inválida") + QLatin1Char('\n') + r.topo + QLatin1Char('\n') + partes[0];
            return r;
        }
        // The loop runs on after the first long name, so each one in the path is reported before
        // the point is skipped.
        bool longo = false;
        for (const QString& parte : partes)
            if (parte.size() > MaxNomeColetor) {
                r.memoLog << tr_("Nome Longo para") + QStringLiteral(": \r") + parte;
                r.nomesLongos << parte;
                longo = true;
            }
        if (longo)
            continue;

        JsonDoc doc;
        if (!doc.load(config))
            continue;
        const Json* canais = membro(doc.root(), "Canais");
        if (!canais || !canais->is_array() || !ultimoCanalUtil(*canais))
            continue;

        // Counted only after the checks that can skip a point, so the ordinals written to the
        // point files run from 1 without gaps.
        const int ordinal = ++r.pontos;
        r.topo = partes[0];
        QStringList codigos;
        QString prefixo;
        for (qsizetype n = 1; n < partes.size(); ++n) {
            // For T\M\P the codes are empty at n = 1, so M is looked up in table "0"; at n = 2 the
            // prefix is M's code and P is looked up in that table. After the loop prefixo names
            // the table that holds the point itself, and the last code is the point's own.
            prefixo = PrefixoTabela(codigos);
            QStringList& tabela = tabelas[prefixo];
            // QHash keeps no order, so this list records the order in which the tables are
            // written.
            if (!ordemTabelas.contains(prefixo))
                ordemTabelas << prefixo;
            qsizetype pos = -1;
            // Names that differ only in case share one entry and so one code; the first spelling
            // met is the one written.
            for (qsizetype i = 0; i < tabela.size() && pos < 0; ++i)
                if (tabela[i].compare(partes[n], Qt::CaseInsensitive) == 0)
                    pos = i;
            if (pos < 0) {
                tabela << partes[n];
                pos = tabela.size() - 1;
            }
            codigos << CodigoBase36(int(pos + 1));
        }
        // Can be empty because ultimoCanalUtil does not look at Norma; the point then keeps its
        // table entry and number but gets no ".N" file.
        const QStringList linhas = linhasPonto(*canais, ordinal);
        if (!linhas.isEmpty()) {
            const QString nome = prefixo + QStringLiteral(".N") + codigos.last();
            if (!arquivos.contains(nome))
                ordemArquivos << nome;
            // A point listed twice is counted twice, but its one file carries the later ordinal.
            arquivos[nome] = linhas;
        }
        const QString isp = prefixo + QStringLiteral(".ISP");
        // The points of a folder share one inspection file. It is marked as done only when the
        // checklist was read, so the next point there tries again after a failure.
        if (!arquivos.contains(isp)) {
            // The checklist bears the name of the folder that holds it: for T\M1\P1 it is M1.INSP1
            // inside M1.
            const QString maquina = partes[partes.size() - 2];
            const QString checklist = QFileInfo(config).absolutePath() + QLatin1Char('/') + maquina
                + QStringLiteral(".INSP1");
            QStringList itens;
            if (ItensInspecao(checklist, &itens)) {
                arquivos[isp] = itens;
                ordemArquivos << isp;
            }
        }
    }

    QDir().mkpath(pasta);
    const auto grava = [&](const QString& nome, const QByteArray& bytes) {
        QString erro;
        // A failed file does not stop the others; erro keeps the reason of the first failure.
        if (!salvaAtomico(QDir(pasta).filePath(nome), bytes, &erro) && r.erro.isEmpty())
            r.erro = erro;
    };
    for (const QString& prefixo : ordemTabelas)
        grava(prefixo + QStringLiteral(".TXT"), BytesColetor(tabelas.value(prefixo)));
    for (const QString& nome : ordemArquivos)
        grava(nome, BytesColetor(arquivos.value(nome)));
    // Without an accepted point topo is empty and this file holds a single blank line.
    grava(QStringLiteral("00.TXT"), BytesColetor({r.topo}));
    grava(QStringLiteral("TOTAL.RTT"), QByteArray::number(r.pontos) + "\n\r");
    return r;
}

} // namespace koru
