/*
 * Copies a route document and its points' folders from one data tree to the other, in the
 * direction the operation gives. Espelha first refuses unusable or overlapping bases, then walks
 * the source: mapeia finds each file's place in the target and copiar decides whether it goes
 * there. A failed copy is recorded and the run goes on, but its folder drops out of the list that
 * a clearing export works through. Clearing waits until the loop over the points has ended.
 */
#include "routes/EspelhoRemoto.h"

#include "core/FastCopy.h"
#include "core/Geral.h"
#include "core/PastaAfastada.h"
#include "frame/DocumentoTendencia.h"
#include "platform/IniFile.h"
#include "platform/JsonDoc.h"
#include "platform/SafePath.h"
#include "routes/DocumentoRota.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace koru {

namespace {

// Kept in upper case because copiar compares them with an upper-cased suffix.
const QString kCfg = QStringLiteral(".CFG9");
const QString kHst = QStringLiteral(".HST9");
const QString kKoru = QStringLiteral(".KORU8");

QString limpo(const QString& p) { return QDir::cleanPath(QFileInfo(p).absoluteFilePath()); }

// The place in the other tree of a path below origem.
QString mapeia(const QString& origem, const QString& destino, const QString& path)
{
    // An empty result means the path has no place in the other tree; Espelha then refuses the
    // route document or passes over the file.
    const QString rel = caminhoRelativo(origem, path);
    return rel.isEmpty() ? QString() : resolveDentroDe(destino, rel);
}

bool dados(OperacaoEspelho op) { return op == OperacaoEspelho::ExportaDados || op == OperacaoEspelho::ImportaDados; }

// Whether a file of the source goes to its place in the target.
bool copiar(OperacaoEspelho op, const QString& de, const QString& para)
{
    const QString ext = QLatin1Char('.') + QFileInfo(de).suffix().toUpper();
    // exists() follows links and reports a dangling one as absent, so the link test is needed for
    // it to count as something already there.
    const bool existe = QFileInfo::exists(para) || QFileInfo(para).isSymLink();
    if (!dados(op))
        return (ext == kCfg || ext == kHst) && !existe;
    if (ext == kKoru)
        return !existe;
    // Strictly later, so a second run over equal files copies nothing; a source without dated rows
    // gives 0 and is not copied even when the target is missing.
    if (ext == kHst)
        return !QFileInfo(para).isSymLink() && DataMaisRecente(de) > (existe ? DataMaisRecente(para) : 0.0);
    return false;
}

} // namespace

double DataMaisRecente(const QString& documento)
{
    JsonDoc doc;
    if (!QFileInfo(documento).isFile() || !doc.load(documento))
        return 0;
    const Json* linhas = doc.find(QStringLiteral("Data"));
    // All rows are compared, so the document need not be sorted by date.
    double maior = 0;
    if (linhas && linhas->is_array())
        for (const Json& l : *linhas)
            if (l.is_array() && !l.empty())
                maior = std::max(maior, DataDoElementoTendencia(l[0]));
    return maior;
}

// A false ok means the run was refused or the route could not be read. Single failed copies and a
// cancelled run still end with ok true, so callers must look at falhas and cancelado as well.
TResultadoEspelho Espelha(const TEspelho& e, OperacaoEspelho op, const QString& rota, bool limpar)
{
    TResultadoEspelho r;
    const bool exporta = op == OperacaoEspelho::ExportaEstrutura || op == OperacaoEspelho::ExportaDados;
    const QString local = limpo(e.baseLocal), remoto = limpo(e.baseRemota);
    if (e.baseLocal.trimmed().isEmpty() || e.baseRemota.trimmed().isEmpty() || !QFileInfo(local).isDir()
        || !QFileInfo(remoto).isDir() || !QFileInfo(rota).isFile()) {
        r.erro = QDir::toNativeSeparators(QFileInfo(rota).isFile() ? e.baseRemota : rota);
        return r;
    }
    // Tested both ways round, because either base could contain the other and the copies would
    // then land inside the source tree.
    if (dentroDe(local, remoto, true) || dentroDe(remoto, local, true)) {
        r.erro = QDir::toNativeSeparators(remoto);
        return r;
    }
    const QString origem = exporta ? local : remoto, destino = exporta ? remoto : local;
    const QString rotaDestino = mapeia(origem, destino, rota);
    if (rotaDestino.isEmpty()) {
        r.erro = QDir::toNativeSeparators(rota);
        return r;
    }
    const auto copia = [&](const QString& de, const QString& para) {
        return e.copia ? e.copia(de, para) : FastCopyFile(de, para);
    };
    const auto cancelado = [&] { return e.cancelado && e.cancelado(); };

    // The route document itself.
    bool rotaCopiada = false;
    // The data import does not create the route's folder; when it is missing locally, the route
    // goes into falhas and the points are still processed.
    if (op != OperacaoEspelho::ImportaDados)
        QDir().mkpath(QFileInfo(rotaDestino).absolutePath());
    if (QFileInfo(QFileInfo(rotaDestino).absolutePath()).isDir() && copia(rota, rotaDestino))
        rotaCopiada = true;
    else
        r.falhas.append(rotaDestino);

    std::vector<TPontoRota> pontos;
    // The points come from the source document, so a failed copy of the route does not stop them.
    if (!LeRota(rota, &pontos, &r.erro))
        return r;
    QSet<QString> feitas;
    QStringList pastas;  // folders copied without a failure, in order
    const int n = int(pontos.size());
    for (int i = 0; i < n && !r.cancelado; ++i) {
        if (cancelado()) {
            r.cancelado = true;
            break;
        }
        const QString config = resolveDentroDe(origem, pontos[size_t(i)].Arquivo);
        const QString pasta = config.isEmpty() ? QString() : QFileInfo(config).absolutePath();
        // Called before the checks below, so i also advances for points whose folder is skipped or
        // already done.
        if (e.progresso)
            e.progresso(i, n, pasta);
        if (pasta.isEmpty() || !dentroDe(origem, pasta, false) || feitas.contains(pasta) || !QFileInfo(pasta).isDir())
            continue;
        feitas.insert(pasta);
        bool falhou = false;
        for (const QString& arquivo : percorreArvore(pasta)) {
            // The data import is not interrupted here, so a folder once begun is worked through to
            // its end.
            if (op != OperacaoEspelho::ImportaDados && cancelado()) {
                r.cancelado = true;
                break;
            }
            const QFileInfo fi(arquivo);
            if (fi.isSymLink() || !fi.isFile())
                continue;
            const QString alvo = mapeia(origem, destino, arquivo);
            if (alvo.isEmpty() || !copiar(op, arquivo, alvo))
                continue;
            if (!QDir().mkpath(QFileInfo(alvo).absolutePath()) || !copia(arquivo, alvo)) {
                r.falhas.append(alvo);
                falhou = true;
                continue;
            }
            ++r.copiados;
            if (e.copiou)
                e.copiou(r.copiados);
        }
        if (!falhou && !r.cancelado)
            pastas.append(pasta);
    }

    // Clearing moves source folders away, so it must not start while later points may still read
    // from them.
    if (op == OperacaoEspelho::ExportaDados && limpar && !r.cancelado) {
        for (const QString& pasta : pastas)
            if (AfastaPasta(local, e.backup, pasta) != PastaAfastada::Nao)
                r.limpas.append(pasta);
        if (rotaCopiada)
            r.rotaLimpa = EnviaLixeira(rota);
    }
    if (op == OperacaoEspelho::ImportaDados) {
        const QString marcador = remoto + QStringLiteral("/ENDKORU.END");
        QByteArray bytes;
        // Without a readable marker, or when the folder it names is not there, the dashboard is
        // left out and no error is set.
        if (QFileInfo(marcador).isFile() && leArquivoInteiro(marcador, bytes)) {
            QString pasta = deWindows1252(bytes).trimmed();
            pasta.replace(QLatin1Char('\\'), QLatin1Char('/'));
            const QString painel = e.dashBoard.trimmed();
            if (!pasta.isEmpty() && QFileInfo(pasta).isDir()) {
                // The local dashboard folder must exist and neither folder may contain the other;
                // otherwise the source folder is reported and ok stays true.
                if (painel.isEmpty() || !QFileInfo(painel).isDir() || dentroDe(pasta, painel, true)
                    || dentroDe(painel, pasta, true))
                    r.erroDashBoard = QDir::toNativeSeparators(pasta);
                else if (!CopiaImagens(pasta, painel))
                    r.erroDashBoard = QDir::toNativeSeparators(pasta);
            }
        }
    }
    r.ok = true;
    return r;
}

} // namespace koru
