/*
 * Reads, clears and annotates inspection checklists, and finds those belonging to a route or a
 * folder tree. Reading copies the JSON into plain structures, while the two writers load the
 * document again and change only the answer members, so whatever else it holds survives. Tables
 * and rows are matched by position alone, which is why reading keeps an entry for each element of
 * the arrays. Paths in the lists are relative with backslashes where built here, and are resolved
 * against the base before a file is touched.
 */
#include "routes/Inspecao.h"

#include "core/Tipos.h"
#include "platform/IniFile.h"
#include "platform/JsonDoc.h"
#include "platform/SafePath.h"
#include "routes/DocumentoRota.h"

#include <QDir>
#include <QFileInfo>

namespace koru {

namespace {

const QString kInsp = QStringLiteral(".INSP1");

// The member k of a row as text ("1" may be stored as a number).
QString textoDe(const Json& linha, const char* k)
{
    // A missing member gives the empty text, the same as an empty answer.
    const Json* v = membro(linha, k);
    QString t;
    if (v)
        JsonDoc::asText(*v, &t);
    return t;
}

bool carrega(const QString& nome, JsonDoc* doc, QString* erro)
{
    // The load is not reached for a missing file or a folder, so the path itself serves as the
    // error text.
    if (!QFileInfo(nome).isFile()) {
        if (erro)
            *erro = QDir::toNativeSeparators(nome);
        return false;
    }
    return doc->load(nome, erro);
}

} // namespace

QString NomeCondicao(int condicao)
{
    if (condicao < 0 || condicao >= CondicoesInspecao)
        return QString();
    return EstadosInspecao[size_t(condicao)];
}

double DataInspecao(const QString& texto)
{
    double d = 0;
    // Written as !(d > 0) so that a NaN is refused along with zero and negative numbers.
    if (!IniFile::leFloat(texto.trimmed(), &d) || !(d > 0))
        return 0;
    return d;
}

bool LeInspecao(const QString& nome, TInspecao* inspecao, QString* erro, bool* temTabelas)
{
    JsonDoc doc;
    if (temTabelas)
        *temTabelas = false;
    if (!carrega(nome, &doc, erro))
        return false;
    // Filled apart and moved out at the end, so a failed read leaves the caller's inspecao
    // untouched.
    TInspecao lida;
    const Json* tabelas = membro(doc.root(), "Tabelas");
    // A document without a "Tabelas" array still reads successfully, with no tables; only
    // temTabelas tells it from an empty list.
    if (tabelas && tabelas->is_array()) {
        if (temTabelas)
            *temTabelas = true;
        for (const Json& t : *tabelas) {
            TTabelaInspecao tab;
            if (const Json* titulo = membro(t, "Titulo"))
                JsonDoc::asText(*titulo, &tab.Titulo);
            if (const Json* linhas = membro(t, "Linhas"); linhas && linhas->is_array()) {
                for (const Json& l : *linhas) {
                    TItemInspecao item;
                    // The row is still added to the table: dropping it would shift the later items
                    // and SalvaObsInspecao would write their observations one row off.
                    if (!l.is_object())
                        item.Condicao = -1;  // no answer at all: neither shown nor counted
                    item.Item = textoDe(l, "0");
                    qint64 c = 0;
                    // Clamped before narrowing to int, where 4294967296 would turn into 0, a valid
                    // condition. A stored 7 becomes 5 and -3 becomes -1, both still outside the
                    // named conditions. An object without a readable "1" keeps condition 0.
                    if (const Json* cj = membro(l, "1"); cj && JsonDoc::asInteger(*cj, &c))
                        item.Condicao = int(std::clamp<qint64>(c, -1, CondicoesInspecao));
                    item.Obs = textoDe(l, "2");
                    item.Data = textoDe(l, "3");
                    item.Inspetor = textoDe(l, "4");
                    tab.Linhas.push_back(std::move(item));
                }
            }
            lida.Tabelas.push_back(std::move(tab));
        }
    }
    *inspecao = std::move(lida);
    return true;
}

bool ZeraInspecao(const QString& nome, QString* erro)
{
    JsonDoc doc;
    if (!carrega(nome, &doc, erro))
        return false;
    Json* tabelas = doc.find(QStringLiteral("Tabelas"));
    if (tabelas && tabelas->is_array()) {
        for (Json& t : *tabelas) {
            if (!t.is_object() || !t.contains("Linhas") || !t["Linhas"].is_array())
                continue;
            for (Json& l : t["Linhas"]) {
                if (!l.is_object())
                    continue;
                // The condition goes back as a number and the rest as text; the date "0" is what
                // DataInspecao reads as no date.
                l["1"] = 0;
                l["2"] = "";
                l["3"] = "0";
                l["4"] = "";
            }
        }
    }
    return doc.save(nome, erro);
}

bool SalvaObsInspecao(const QString& nome, const TInspecao& inspecao, QString* erro)
{
    JsonDoc doc;
    if (!carrega(nome, &doc, erro))
        return false;
    Json* tabelas = doc.find(QStringLiteral("Tabelas"));
    if (tabelas && tabelas->is_array()) {
        // Pairs tables, and below them rows, by index up to the shorter side. The inspecao passed
        // in must therefore keep the order in which it was read from this same document; surplus
        // entries on either side are ignored.
        for (size_t i = 0; i < tabelas->size() && i < inspecao.Tabelas.size(); ++i) {
            Json& t = (*tabelas)[i];
            if (!t.is_object() || !t.contains("Linhas") || !t["Linhas"].is_array())
                continue;
            Json& linhas = t["Linhas"];
            const auto& itens = inspecao.Tabelas[i].Linhas;
            for (size_t k = 0; k < linhas.size() && k < itens.size(); ++k)
                if (linhas[k].is_object())
                    linhas[k]["2"] = jsonTexto(itens[k].Obs);
        }
    }
    return doc.save(nome, erro);
}

QString InspecaoDaPasta(const QString& pastaRelativa)
{
    QString p = pastaRelativa;
    p.replace(QLatin1Char('/'), QLatin1Char('\\'));
    // A trailing separator would make the last section, and with it the file name, empty.
    while (p.endsWith(QLatin1Char('\\')))
        p.chop(1);
    if (p.isEmpty())
        return QString();
    const QString nome = p.section(QLatin1Char('\\'), -1);
    return p + QLatin1Char('\\') + nome + kInsp;
}

QStringList ListaInspecRota(const QString& base, const std::vector<TPontoRota>& pontos)
{
    QStringList lista;
    for (const TPontoRota& p : pontos) {
        QString arquivo = p.Arquivo;
        arquivo.replace(QLatin1Char('/'), QLatin1Char('\\'));
        const int corte = arquivo.lastIndexOf(QLatin1Char('\\'));
        // A point directly in the base has no machine folder and so no checklist.
        // "Planta\Bomba\Ponto A" is cut at 12, giving "Planta\Bomba".
        if (corte <= 0)
            continue;
        const QString insp = InspecaoDaPasta(arquivo.left(corte));
        // Points of one machine lead to the same checklist; without this test it would be listed,
        // exported and cleared once per point.
        if (insp.isEmpty() || lista.contains(insp))
            continue;
        // The list keeps the relative path; the resolved one only serves to test that the file
        // lies inside the base and exists.
        const QString local = resolveDentroDe(base, insp);
        if (!local.isEmpty() && QFileInfo(local).isFile())
            lista.append(insp);
    }
    return lista;
}

void BuscaArquivoInspec(const QString& base, const QString& dir, QStringList* lista,
                        const std::function<void(const QString&)>& mostra)
{
    for (const QString& entrada : percorreArvore(dir)) {
        const QFileInfo fi(entrada);
        // Links are passed over before the folder test, so they are neither shown nor listed.
        if (fi.isSymLink())
            continue;
        // A folder is only announced, even if its own name ends in ".INSP1".
        if (fi.isDir()) {
            if (mostra)
                mostra(caminhoRelativo(base, entrada));
            continue;
        }
        if (!entrada.endsWith(kInsp, Qt::CaseInsensitive))
            continue;
        const QString rel = caminhoRelativo(base, entrada);
        if (!rel.isEmpty() && !lista->contains(rel))
            lista->append(rel);
    }
}

TZeraInspecoes ZeraInspecoesRota(const QString& base, const std::vector<TPontoRota>& pontos)
{
    TZeraInspecoes r;
    for (const QString& insp : ListaInspecRota(base, pontos)) {
        QString erro;
        // A failure is noted and the loop goes on, so one unreadable checklist does not stop the
        // others from being cleared.
        if (ZeraInspecao(resolveDentroDe(base, insp), &erro))
            ++r.zeradas;
        else
            r.falhas.append(erro);
    }
    return r;
}

} // namespace koru
