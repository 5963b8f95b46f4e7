/*
 * Reads a JSON array of route points into structs, builds new arrays, changes existing ones, and
 * turns points into file paths under a base folder. Reading goes from bytes through leJson to
 * lePonto, with ehPonto deciding which objects count. Each change hands a lambda to alteraRota,
 * which loads the document, runs the lambda on it and saves only when the lambda returns true.
 * Nothing is kept between calls, so each one works from the file on disk. Points are matched by
 * exact text, so a path has to be in the form the document stores.
 */
#include "routes/DocumentoRota.h"

#include "platform/JsonDoc.h"
#include "platform/SafePath.h"
#include "platform/Translate.h"

#include <QDir>
#include <QFileInfo>

namespace koru {

namespace {

const QString ExtensaoConfig = QStringLiteral(".CFG9");

// Expects an object that passed ehPonto: the text of "Arquivo" is taken without a type check,
// while the other keys are checked here and keep the struct's defaults when they don't fit.
TPontoRota lePonto(const Json& obj)
{
    TPontoRota p;
    if (const Json* v = membro(obj, "Arquivo"))
        p.Arquivo = textoJson(v->get<std::string>());
    if (const Json* v = membro(obj, "Lido"); v && v->is_boolean())
        p.Lido = v->get<bool>();
    if (const Json* v = membro(obj, "Alarme"); v && v->is_number_integer()) {
        // Read as 64 bits and range-checked before narrowing, so a huge number can't wrap into a
        // valid state: 4294967297 would become 1 as an int, but gives 0 here.
        const auto a = v->get<qint64>();
        p.Alarme = a >= 0 && a <= AlarmeMaximoRota ? int(a) : 0;
    }
    if (const Json* v = membro(obj, "Index"); v && v->is_number_integer()) {
        const auto i = v->get<qint64>();
        p.Index = i >= INT_MIN && i <= INT_MAX ? int(i) : 0;
    }
    if (const Json* v = membro(obj, "Valor"); v && v->is_string())
        p.Valor = textoJson(v->get<std::string>());
    return p;
}

bool ehPonto(const Json& obj)
{
    const Json* v = membro(obj, "Arquivo");
    return v && v->is_string();
}

bool ehArquivo(const Json& obj, const QString& arquivo)
{
    return ehPonto(obj) && textoJson(membro(obj, "Arquivo")->get<std::string>()) == arquivo;
}

// The common path of all changes. altera edits the loaded tree in memory and returns whether to
// save it; on false the tree is dropped and the file isn't touched, so a lambda must return true
// once it has changed something.
TAlteracaoRota alteraRota(const QString& nome, const std::function<bool(Json&)>& altera, QString* erro)
{
    JsonDoc doc;
    if (!doc.load(nome, erro))
        return TAlteracaoRota::Erro;
    if (!doc.root().is_array()) {
        if (erro)
            *erro = tr_("O arquivo não é uma rota");
        return TAlteracaoRota::Erro;
    }
    if (!altera(doc.root()))
        return TAlteracaoRota::NaoAchado;
    return doc.save(nome, erro) ? TAlteracaoRota::Feita : TAlteracaoRota::Erro;
}

bool terminaComConfig(const QString& s) { return s.endsWith(ExtensaoConfig, Qt::CaseInsensitive); }

QString semExtensaoConfig(const QString& s) { return terminaComConfig(s) ? s.chopped(ExtensaoConfig.size()) : s; }

// path, or the file beside it whose name differs only in the case of its extension.
QString comExtensaoEmQualquerCaixa(const QString& path, int tamanhoExtensao)
{
    const QFileInfo fi(path);
    // An exact match wins without listing the folder.
    if (fi.exists())
        return path;
    const QString nome = fi.fileName();
    const QString tronco = nome.left(nome.size() - tamanhoExtensao);
    const QString ext = nome.right(tamanhoExtensao);
    const QDir dir = fi.dir();
    const QStringList entradas = dir.entryList(QDir::Files | QDir::Hidden, QDir::Name);
    // Only the extension is compared without case; the stem must match exactly. For "P1.CFG9" the
    // entry "P1.cfg9" is taken and "p1.cfg9" is not. The equal size keeps out longer names that
    // merely start and end alike, and the sorted list makes the choice repeatable.
    for (const QString& e : entradas)
        if (e.size() == nome.size() && e.startsWith(tronco) && e.right(tamanhoExtensao).compare(ext, Qt::CaseInsensitive) == 0)
            return dir.filePath(e);
    // Nothing matched, so the caller gets the path it asked for, which need not exist.
    return path;
}

QString comBarraInvertida(QString s) { return s.replace(QLatin1Char('/'), QLatin1Char('\\')); }

} // namespace

bool LePontosRota(const QByteArray& bytes, std::vector<TPontoRota>* pontos, QString* erro)
{
    Json raiz;
    if (!leJson(bytes, &raiz, erro))
        return false;
    if (!raiz.is_array()) {
        if (erro)
            *erro = tr_("O arquivo não é uma rota");
        return false;
    }
    // Cleared only after both checks, so a failed read leaves the caller's vector as it was.
    pontos->clear();
    pontos->reserve(raiz.size());
    // Skipped objects leave no gap, so a position in the vector can differ from the position in
    // the array.
    for (const Json& obj : raiz)
        if (ehPonto(obj))
            pontos->push_back(lePonto(obj));
    return true;
}

bool LeRota(const QString& nome, std::vector<TPontoRota>* pontos, QString* erro)
{
    QFile f(nome);
    if (!f.open(QIODevice::ReadOnly)) {
        if (erro)
            *erro = f.errorString();
        return false;
    }
    return LePontosRota(f.readAll(), pontos, erro);
}

namespace {
Json rotaNova(const QStringList& arquivos)
{
    Json raiz = Json::array();
    int maquina = 0;
    QString pastaAnterior;
    for (int i = 0; i < arquivos.size(); ++i) {
        const QString a = semExtensaoConfig(comBarraInvertida(arquivos[i]));
        // A point without a separator has lastIndexOf -1, raised to 0, which gives an empty
        // folder.
        const QString pasta = a.left(std::max<qsizetype>(a.lastIndexOf(QLatin1Char('\\')), 0));
        // The first point is tested by position because its folder may be empty, like the initial
        // pastaAnterior. Folders A, A, B, A give 1, 1, 2, 3: a folder that comes back later gets a
        // new number.
        if (i == 0 || pasta != pastaAnterior)
            ++maquina;
        pastaAnterior = pasta;
        Json obj = Json::object();
        obj["Arquivo"] = jsonTexto(a);
        obj["Lido"] = false;
        obj["Alarme"] = 0;
        obj["Index"] = maquina;
        obj["Valor"] = "";
        raiz.push_back(std::move(obj));
    }
    return raiz;
}
} // namespace

QByteArray DocumentoRotaNovo(const QStringList& arquivos) { return escreveJson(rotaNova(arquivos), true); }

bool SalvaRotaNova(const QString& nome, const QStringList& arquivos, QString* erro)
{
    return JsonDoc(rotaNova(arquivos)).save(nome, erro);
}

// Stops at the first match, so a later duplicate of the point stays as it was. alarme is written
// unchecked; lePonto would read a value outside 0..3 back as 0.
TAlteracaoRota MarcaLeituraRota(const QString& nome, const QString& arquivo, bool lido, int alarme, const QString& valor,
                                QString* erro)
{
    return alteraRota(
        nome,
        [&](Json& raiz) {
            for (Json& obj : raiz)
                if (ehArquivo(obj, arquivo)) {
                    obj["Lido"] = lido;
                    obj["Alarme"] = alarme;
                    obj["Valor"] = jsonTexto(valor);
                    return true;
                }
            return false;
        },
        erro);
}

// Goes through the whole array, so duplicates are changed too, and saves if at least one point
// matched. "Valor" and "Index" stay.
TAlteracaoRota JustificaRota(const QString& nome, const QSet<QString>& arquivos, QString* erro)
{
    return alteraRota(
        nome,
        [&](Json& raiz) {
            bool achou = false;
            for (Json& obj : raiz)
                if (ehPonto(obj) && arquivos.contains(textoJson(obj["Arquivo"].get<std::string>()))) {
                    obj["Lido"] = true;
                    obj["Alarme"] = 0;
                    achou = true;
                }
            return achou;
        },
        erro);
}

TAlteracaoRota ZeraRota(const QString& nome, QString* erro)
{
    return alteraRota(
        nome,
        [](Json& raiz) {
            for (Json& obj : raiz)
                if (ehPonto(obj)) {
                    obj["Lido"] = false;
                    obj["Alarme"] = 0;
                }
            // True even for a route without points, so the result is Feita whenever the document
            // loads and saves.
            return true;
        },
        erro);
}

TAlteracaoRota RenumeraRota(const QString& nome, const QHash<QString, int>& indices, QString* erro)
{
    return alteraRota(
        nome,
        [&](Json& raiz) {
            bool achou = false;
            for (Json& obj : raiz) {
                if (!ehPonto(obj))
                    continue;
                // Points without an entry in indices keep their number.
                const auto it = indices.constFind(textoJson(obj["Arquivo"].get<std::string>()));
                if (it != indices.constEnd()) {
                    obj["Index"] = *it;
                    achou = true;
                }
            }
            return achou;
        },
        erro);
}

// A document that can't be read counts as no alarm, and so does a point that isn't in it. Only the
// first match decides, the same one MarcaLeituraRota changes.
bool PontoLidoComAlarme(const QString& nome, const QString& arquivo)
{
    std::vector<TPontoRota> pontos;
    if (!LeRota(nome, &pontos))
        return false;
    for (const TPontoRota& p : pontos)
        if (p.Arquivo == arquivo)
            return p.Lido && p.Alarme != 0;
    return false;
}

QString ArquivoDoPonto(const QString& base, const QString& caminho)
{
    QString rel = caminho;
    if (QDir::isAbsolutePath(caminho)) {
        // An empty result means no relative form was found, and the absolute path is then kept.
        const QString r = caminhoRelativo(base, caminho);
        if (!r.isEmpty())
            rel = r;
    }
    return semExtensaoConfig(comBarraInvertida(rel));
}

QString CaminhoConfigPonto(const QString& base, const QString& arquivo)
{
    QString p = resolveDentroDe(base, arquivo);
    if (p.isEmpty())
        return {};
    // Added only when absent, so a stored point and a full file name lead to the same
    // configuration.
    if (!terminaComConfig(p))
        p += ExtensaoConfig;
    return comExtensaoEmQualquerCaixa(p, int(ExtensaoConfig.size()));
}

QString CaminhoFotoPonto(const QString& base, const QString& arquivo)
{
    // The configuration extension goes first, so "P1.CFG9" gives "P1.jpg" and not "P1.CFG9.jpg".
    const QString p = resolveDentroDe(base, semExtensaoConfig(arquivo));
    if (p.isEmpty())
        return {};
    // 4 is the length of ".jpg", the part whose case may differ on disk.
    return comExtensaoEmQualquerCaixa(p + QStringLiteral(".jpg"), 4);
}

} // namespace koru
