/*
 * Keeps a tree of data folders and the documents inside it in step when folders or configurations
 * are created, renamed, copied or removed. TarefasPastas checks a command against the base folder,
 * asks the user, and moves or creates entries on disk. The slower rewriting of documents goes to
 * two workers: renames queue in m_pendentes, and TimerRenomeiaTimer hands them one at a time to
 * RenomeiaConfig, while CopiaPasta starts BuscaConfig directly. Both jobs are free functions that
 * get the base folder and options as copied values, so they do not read the object's fields. The
 * base folder must be set first, because with a blank one dentroDaBase refuses every path.
 */
#include "shell/PastasDados.h"

#include "core/FastCopy.h"
#include "core/Geral.h"
#include "platform/IniFile.h"
#include "platform/JsonDoc.h"
#include "platform/Messages.h"
#include "platform/PastaOculta.h"
#include "platform/SafePath.h"
#include "platform/Translate.h"

#include <QDir>
#include <QFileInfo>
#include <QTimer>

namespace koru {

namespace {

// The extensions keep their dot because they are compared with name endings and also appended to
// bare names: "M" + kCfg gives "M.CFG9".
const QString kCfg = QStringLiteral(".CFG9");
const QString kHst = QStringLiteral(".HST9");
const QString kKoru = QStringLiteral(".KORU8");
const QString kInsp = QStringLiteral(".INSP1");
const QString kCdt = QStringLiteral(".CDT1");
const QString kNomeConfig = QStringLiteral("NomeConfig");

// An absolute, clean path without a trailing separator.
QString limpo(const QString& path) { return QDir::cleanPath(QFileInfo(path).absoluteFilePath()); }

// path relative to base with '/' separators; empty for base itself.
QString relativo(const QString& base, const QString& path)
{
    const QString rel = QDir(limpo(base)).relativeFilePath(limpo(path));
    // QDir answers "." for a folder relative to itself; as a prefix in a document path that would
    // be wrong, so it becomes empty.
    return rel == QLatin1String(".") ? QString() : rel;
}

bool temExtensao(const QString& nome, const QString& ext) { return nome.endsWith(ext, Qt::CaseInsensitive); }

// The file-name part of a document path ('\' or '/').
QString nomeDoArquivo(const QString& doc)
{
    // With no separator both searches give -1, so mid(0) returns the whole text. A path ending in
    // a separator gives an empty name, which RenomeiaConfig uses to recognise a value that names a
    // folder.
    const qsizetype i = std::max(doc.lastIndexOf(QLatin1Char('\\')), doc.lastIndexOf(QLatin1Char('/')));
    return doc.mid(i + 1);
}

// The last folder name of a document path that names a folder ("A\M\" gives "M").
QString ultimaPasta(const QString& doc)
{
    QString d = doc;
    d.replace(QLatin1Char('/'), QLatin1Char('\\'));
    const QStringList partes = d.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    return partes.isEmpty() ? QString() : partes.last();
}

QString trocado(const QString& nome, const TrocaConfig& troca)
{
    // The whole file name must match, in any case. An empty antigo means no exchange, so a default
    // TrocaConfig leaves names as they are.
    if (!troca.antigo.isEmpty() && nome.compare(troca.antigo, Qt::CaseInsensitive) == 0)
        return troca.novo;
    return nome;
}

// A folder's place in the documents, shortened by n folder levels.
QString sobe(const QString& relPasta, int n)
{
    // Two levels up from "A\M\C\S\" is "A\M\". Asking for more levels than there are gives an
    // empty text, the base folder. The trailing '\' lets callers append a file name directly.
    QStringList partes = relPasta.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    for (int i = 0; i < n && !partes.isEmpty(); ++i)
        partes.removeLast();
    return partes.isEmpty() ? QString() : partes.join(QLatin1Char('\\')) + QLatin1Char('\\');
}

// The entries of a folder by name, links left out (the walks do not follow them).
QFileInfoList entradas(const QString& dir)
{
    QFileInfoList out;
    // Hidden and system entries are requested explicitly, since the walks must also reach channel
    // folders that were hidden. The list is complete before a walk starts, so files it renames do
    // not disturb the iteration.
    const QFileInfoList todas = QDir(dir).entryInfoList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo& fi : todas)
        if (!fi.isSymLink())
            out.append(fi);
    return out;
}

// Rewrites "NomeConfig" of a JSON document; a document without it, or that fails, is left.
void trocaNomeJson(const QString& arquivo, const std::function<QString(const QString&)>& novo)
{
    JsonDoc doc;
    if (!doc.load(arquivo))
        return;
    const Json* v = doc.find(kNomeConfig);
    if (!v)
        return;
    const QString antigo = JsonDoc::asString(*v);
    const QString valor = novo(antigo);
    // An unchanged text is not saved again, so the file stays untouched. A value that is not a
    // string is written even when its text is the same, which turns it into a string.
    if (valor == antigo && v->is_string())
        return;
    doc.put(kNomeConfig, jsonTexto(valor));
    doc.save(arquivo);
}

// The hidden entry of a folder follows it to its new name.
void levaAtributoOculto(const QString& de, const QString& para)
{
    // Callers run this after the move, when de no longer exists: it works on the name recorded for
    // the parent folder, not on the folder itself. The old entry is removed before the new one is
    // set.
    const QFileInfo fi(limpo(de));
    if (nomesOcultos(fi.absolutePath()).contains(fi.fileName())) {
        definePastaOculta(fi.absoluteFilePath(), false);
        definePastaOculta(para, true);
    }
}

// The warning for a typed name that cannot become a folder or file name; comoArquivo is the name
// as the file system would hold it (with the extension of its file).
void recusaNome(const QString& nome, const QString& comoArquivo)
{
    // An empty motivo means length is not the problem, so the warning shows the name itself;
    // otherwise the reason takes the second line.
    const QString motivo = motivoNomeLongo(comoArquivo);
    My_Message(motivo.isEmpty() ? tr_("Nome inválido") + QStringLiteral(": ") + nome
                                : tr_("Nome inválido") + QLatin1Char('\n') + motivo);
}

QString textoDiretorioNaoEncontrado()
{
    return tr_("Diretório não encontrado.") + QLatin1Char('\n')
        + tr_("Verifique se a pasta foi Apagada, Renomeada ou Movida.") + QLatin1Char('\n')
        + tr_("Verifique o diretório base em Preferências");
}

// Creates a new folder beside or inside others: the first of name, "name (2)"... that can be
// made (an existing folder is never taken).
QString criaPastaLivre(const QString& pai, const std::function<QString(int)>& nome)
{
    // Numbers 1 to 999 are tried, then the result is empty. The link test catches links whose
    // target is missing, which exists() reports as absent. mkdir fails if someone else creates the
    // folder between test and call, and the next number is tried.
    for (int k = 1; k < 1000; ++k) {
        const QString p = pai + QLatin1Char('/') + nome(k);
        if (!QFileInfo::exists(p) && !QFileInfo(p).isSymLink() && QDir().mkdir(p))
            return p;
    }
    return QString();
}

} // namespace

QString caminhoDocumento(const QString& base, const QString& path, bool pasta)
{
    // The base folder gives an empty text even with pasta true, so it never becomes a lone '\'.
    QString rel = relativo(base, path);
    if (rel.isEmpty())
        return rel;
    rel.replace(QLatin1Char('/'), QLatin1Char('\\'));
    return pasta ? rel + QLatin1Char('\\') : rel;
}

void RenomeiaConfig(const QString& base, const QString& dir, bool escondePastas, const TrocaConfig& troca)
{
    if (!dentroDe(base, dir, true))
        return;
    const QString pasta = limpo(dir);
    // For dir "A\M\C\S" below the base, r1 is "A\M\C\S\" and r2 is "A\M\". Every level of the
    // recursion works out its own pair.
    const QString r1 = caminhoDocumento(base, pasta, true);
    const QString r2 = sobe(r1, 2);
    for (const QFileInfo& fi : entradas(pasta)) {
        const QString arquivo = fi.absoluteFilePath();
        const QString nome = fi.fileName();
        if (fi.isDir()) {
            RenomeiaConfig(base, arquivo, escondePastas, troca);
        } else if (temExtensao(nome, kHst)) {
            // The folder hidden or shown is the parent of the one holding the trend document. It
            // must lie strictly inside the base, so the base folder itself is not hidden when the
            // documents sit just one level down.
            const QString canal = QFileInfo(pasta).absolutePath();
            if (dentroDe(base, canal, false))
                definePastaOculta(canal, escondePastas);
            // Only the file name survives from the old value; its folder is replaced. With r2
            // "A\N\", the value "A\M\X.CFG9" becomes "A\N\X.CFG9".
            trocaNomeJson(arquivo, [&](const QString& v) { return r2 + trocado(nomeDoArquivo(v), troca); });
        } else if (temExtensao(nome, kKoru)) {
            IniFile ini;
            if (!ini.load(arquivo) || !ini.ValueExists(QStringLiteral("Geral"), kNomeConfig))
                continue;
            const QString antigo = ini.ReadString(QStringLiteral("Geral"), kNomeConfig);
            // A value may name just a folder: "A\M\" has no file name, so the last folder supplies
            // it and doc becomes "M.CFG9".
            QString doc = nomeDoArquivo(antigo);
            if (doc.isEmpty())
                doc = ultimaPasta(antigo) + kCfg;
            const QString valor = r2 + trocado(doc, troca);
            // The measurement file is written only when the text really differs, so running the
            // job again over a finished folder leaves it alone.
            if (valor != antigo) {
                ini.WriteString(QStringLiteral("Geral"), kNomeConfig, valor);
                ini.save();
            }
        } else if (temExtensao(nome, kCfg)) {
            trocaNomeJson(arquivo, [&](const QString& v) { return r1 + trocado(nomeDoArquivo(v), troca); });
        } else if (temExtensao(nome, kInsp)) {
            // In folder M the checklist becomes "M.INSP1". If that name is taken, the file keeps
            // its present one.
            const QString alvo = pasta + QLatin1Char('/') + QFileInfo(pasta).fileName() + kInsp;
            if (alvo != arquivo)
                MoveSemSubstituir(arquivo, alvo);
        }
    }
}

void BuscaConfig(const QString& base, const QString& origem, const QString& destino)
{
    // Both paths are cleaned first because the size of de is used below to cut the common part
    // off; a trailing separator would shift that cut by one.
    const QString de = limpo(origem);
    const QString para = limpo(destino);
    if (!dentroDe(base, de, false) || !dentroDe(base, para, false))
        return;
    // Walks de, mirrors every taken file below para.
    std::function<void(const QString&)> busca = [&](const QString& dir) {
        for (const QFileInfo& fi : entradas(dir)) {
            const QString arquivo = fi.absoluteFilePath();
            if (fi.isDir()) {
                busca(arquivo);
                continue;
            }
            const QString nome = fi.fileName();
            const bool cfg = temExtensao(nome, kCfg), hst = temExtensao(nome, kHst), insp = temExtensao(nome, kInsp);
            if (!cfg && !hst && !insp)
                continue;
            // With de "/b/A" and dir "/b/A/C", mid() leaves "/C", and for de itself nothing. The
            // folder is made only once a file is to be taken, so source folders without such files
            // are not mirrored.
            const QString pastaAlvo = para + dir.mid(de.size());
            if (!QDir().mkpath(pastaAlvo))
                continue;
            const QString alvo = pastaAlvo + QLatin1Char('/') + (insp ? QFileInfo(pastaAlvo).fileName() + kInsp : nome);
            // A taken name, even by a dangling link, or a failed copy skips this file alone and
            // the walk goes on.
            if (QFileInfo::exists(alvo) || QFileInfo(alvo).isSymLink() || !FastCopyFile(arquivo, alvo))
                continue;
            if (hst) {
                // From here on the new file is edited, never the source. "NomeConfig" is emptied
                // only where it exists, while "Data" and "Bode" are written as empty arrays in any
                // case.
                JsonDoc doc;
                if (!doc.load(alvo))
                    continue;
                if (doc.contains(kNomeConfig))
                    doc.put(kNomeConfig, jsonTexto(QString()));
                doc.put(QStringLiteral("Data"), Json::array());
                doc.put(QStringLiteral("Bode"), Json::array());
                doc.save(alvo);
            } else if (cfg) {
                // The old value is ignored, because a configuration names its own place: a copy in
                // "M (Cópia)" gets "M (Cópia)\X.CFG9".
                trocaNomeJson(alvo, [&](const QString&) { return caminhoDocumento(base, alvo, false); });
            }
        }
    };
    busca(de);
}

SelecaoPasta SelecionaPasta(const QString& base, const QString& pasta)
{
    return SelecionaPasta(base, pasta, ContaArquivos(limpo(pasta), QStringLiteral("*") + kCfg));
}

SelecaoPasta SelecionaPasta(const QString& base, const QString& pasta, int configuracoes)
{
    SelecaoPasta s;
    const QString f = limpo(pasta);
    s.podeAlterar = dentroDe(base, f, false);
    s.texto = relativo(base, f);
    // Without configurations the two names stay empty and no file is renamed; texto and
    // podeAlterar are already set.
    if (configuracoes == 0)
        return s;
    const QString nome = QFileInfo(f).fileName();
    s.NomeCadastro = f + QLatin1Char('/') + nome + kCdt;
    s.NomeInspec = f + QLatin1Char('/') + nome + kInsp;
    // Files of the earlier naming take the new names when those are free.
    const QString antigoCadastro = f + QStringLiteral("/Cadastro") + kCdt;
    const QString antigoInspec = f + QStringLiteral("/Inspec") + kInsp;
    // In a folder itself called "Cadastro" the former and the new name are the same path, and
    // there is nothing to move. The same holds for "Inspec" below.
    if (antigoCadastro != s.NomeCadastro && QFileInfo::exists(antigoCadastro))
        MoveSemSubstituir(antigoCadastro, s.NomeCadastro);
    if (antigoInspec != s.NomeInspec && QFileInfo::exists(antigoInspec))
        MoveSemSubstituir(antigoInspec, s.NomeInspec);
    return s;
}

// ---- TarefasPastas --------------------------------------------------------------------------

TarefasPastas::TarefasPastas(bool timerProprio, QObject* parent) : QObject(parent)
{
    if (timerProprio) {
        // Without its own timer m_timer stays null, which ArmaRenomeia and TimerRenomeiaTimer test
        // before using it.
        m_timer = new QTimer(this);
        m_timer->setInterval(100);
        connect(m_timer, &QTimer::timeout, this, &TarefasPastas::TimerRenomeiaTimer);
    }
}

// The workers hold callbacks that reach back into this object, so they must be gone before its
// fields are.
TarefasPastas::~TarefasPastas() { aguardaTarefas(); }

bool TarefasPastas::dentroDaBase(const QString& path, bool allowEqual) const
{
    return !m_base.trimmed().isEmpty() && dentroDe(m_base, path, allowEqual);
}

QString TarefasPastas::nomeDigitado(const QString& texto, bool* ok, const QString& extensao)
{
    *ok = true;
    QString t = texto.trimmed();
    // " Motor.cfg9 " gives "Motor". The second trim is for a blank left before the extension, as
    // in "Motor .CFG9".
    if (temExtensao(t, kCfg))
        t = t.left(t.size() - kCfg.size()).trimmed();
    // Empty with ok still true means no name was given, which is not an error: for a channel it
    // keeps the name, for a configuration it ends the command.
    if (t.isEmpty())
        return QString();
    if (!nomeSeguro(t) || !nomeSeguro(t + extensao)) {
        recusaNome(t, t + extensao);
        *ok = false;
        return QString();
    }
    return t;
}

QString TarefasPastas::NovaPasta(const QString& pasta)
{
    if (!QFileInfo(pasta).isDir() || !dentroDaBase(pasta, true)) {
        My_Message(textoDiretorioNaoEncontrado());
        return QString();
    }
    const QString nome = tr_("Nova Pasta");
    // The first try is the plain name, the next "Nova Pasta (2)". An empty result when no folder
    // could be made comes without a message.
    return criaPastaLivre(limpo(pasta), [&](int k) {
        return k == 1 ? nome : nome + QStringLiteral(" (") + QString::number(k) + QLatin1Char(')');
    });
}

TarefasPastas::Apagado TarefasPastas::ApagaPasta(const QString& pasta)
{
    const QString f = limpo(pasta);
    // Inside when equality is allowed but not when it is excluded means f is exactly the base
    // folder, which gets its own message before the general check below.
    if (!m_base.trimmed().isEmpty() && dentroDe(m_base, f, true) && !dentroDe(m_base, f, false)) {
        My_Message(tr_("Não pode Remover Diretorio Princial"));
        return Apagado::Nao;
    }
    if (!QFileInfo(f).isDir() || !dentroDaBase(f, false)) {
        My_Message(textoDiretorioNaoEncontrado());
        return Apagado::Nao;
    }
    const QString backup = m_backup.trimmed();
    // The folder would otherwise have to be moved into itself. Equality counts too, so the backup
    // folder cannot be removed either.
    if (!backup.isEmpty() && dentroDe(f, backup, true)) {
        My_Message(tr_("A pasta de backup está dentro da pasta a apagar") + QLatin1Char('\n') + QDir::toNativeSeparators(backup));
        return Apagado::Nao;
    }
    if (messages().question(tr_("Apagar Pasta") + QLatin1Char(' ') + QDir::toNativeSeparators(f) + QLatin1Char('?'))
        != Resposta::Sim)
        return Apagado::Nao;
    const Apagado feito = AfastaPasta(m_base, backup, f);
    if (feito != Apagado::Nao)
        return feito;
    My_Message(tr_("Não foi possível apagar") + QLatin1Char(' ') + QDir::toNativeSeparators(f));
    return Apagado::Nao;
}

QString TarefasPastas::RenomeiaPasta(const QString& pasta, const QString& novoNome)
{
    const QString atual = limpo(pasta);
    if (!dentroDaBase(atual, false))
        return QString();
    const QString nome = novoNome.trimmed();
    // An unchanged name returns the present path without arming a job, so callers can tell it from
    // a refusal, which returns an empty text.
    if (nome == QFileInfo(atual).fileName())
        return atual;
    // A machine folder holds files named after it: its checklist's name is the longest.
    if (!nomeSeguro(nome) || !nomeSeguro(nome + kInsp)) {
        recusaNome(nome, nome + kInsp);
        return QString();
    }
    const QString novo = QFileInfo(atual).absolutePath() + QLatin1Char('/') + nome;
    if (QFileInfo::exists(novo) || QFileInfo(novo).isSymLink()) {
        My_Message(tr_("Já existe uma pasta com esse nome") + QStringLiteral(": ") + nome);
        return QString();
    }
    if (!MoveSemSubstituir(atual, novo)) {
        My_Message(tr_("Não foi possível renomear") + QLatin1Char(' ') + QDir::toNativeSeparators(atual));
        return QString();
    }
    // Both steps need the folder at its new place: the hidden entry is carried over first, then
    // the job is armed for the new path.
    levaAtributoOculto(atual, novo);
    ArmaRenomeia(novo);
    return novo;
}

void TarefasPastas::ArmaRenomeia(const QString& pasta, const TrocaConfig& troca)
{
    // The queue is filled even without a timer; the job then waits until the caller ticks. Missing
    // ticks start at 0.
    m_pendentes.push_back(Pendente{limpo(pasta), troca, 0});
    if (m_timer && !m_timer->isActive())
        m_timer->start();
}

bool TarefasPastas::renomeiaRodando() const { return m_renomeia && !m_renomeia->isFinished(); }

void TarefasPastas::TimerRenomeiaTimer()
{
    // A folder still missing at its 101st tick (about 10 s) is given up.
    for (auto it = m_pendentes.begin(); it != m_pendentes.end();) {
        // Only ticks that find the folder missing are counted, and the count is not reset if it
        // appears in between. This pass also runs while a job is active, so waiting entries keep
        // ageing.
        if (!QFileInfo(it->pasta).isDir() && ++it->ticks > 100)
            it = m_pendentes.erase(it);
        else
            ++it;
    }
    // At most one job starts per tick, and none while another runs; the others keep their place in
    // the queue.
    if (!renomeiaRodando()) {
        for (auto it = m_pendentes.begin(); it != m_pendentes.end(); ++it) {
            if (!QFileInfo(it->pasta).isDir())
                continue;
            // The entry is copied because erase invalidates the iterator. It leaves the queue even
            // if the folder turns out to lie outside the current base, in which case no job
            // starts.
            const Pendente p = *it;
            m_pendentes.erase(it);
            m_renomeia.reset();
            if (dentroDaBase(p.pasta, false)) {
                // Copies for the worker: the setters may change m_base and m_esconde on the main
                // thread while it runs.
                const QString base = m_base;
                const bool esconde = m_esconde;
                m_renomeia = std::make_unique<TThreadRenomeia>(
                    p.pasta, [base, esconde, troca = p.troca](const QString& dir) { RenomeiaConfig(base, dir, esconde, troca); },
                    true);
                // Connected before start(), so that even a very short job reports its end.
                connect(m_renomeia.get(), &QThread::finished, this, [this, pasta = p.pasta] { emit renomeiaTerminou(pasta); });
                m_renomeia->start();
            }
            // The iterator is no longer valid after the erase, so the loop must end here.
            break;
        }
    }
    // The timer rests once the queue is empty, even if the last job is still running; ArmaRenomeia
    // starts it again.
    if (m_timer && m_pendentes.empty())
        m_timer->stop();
}

bool TarefasPastas::CopiaPasta(const QString& pasta)
{
    if (m_copiando)
        return false;
    const QString f = limpo(pasta);
    if (!QFileInfo(f).isDir() || !dentroDaBase(f, false)) {
        My_Message(textoDiretorioNaoEncontrado());
        return false;
    }
    const QFileInfo fi(f);
    const QString copia = tr_("Cópia");
    // The copy is made beside the source, not inside it, so the walk over the source does not meet
    // its own results.
    const QString destino = criaPastaLivre(fi.absolutePath(), [&](int k) {
        return fi.fileName() + QStringLiteral(" (") + copia + (k == 1 ? QString() : QLatin1Char(' ') + QString::number(k))
            + QLatin1Char(')');
    });
    if (destino.isEmpty()) {
        My_Message(tr_("Não foi possível criar a pasta") + QLatin1Char(' ') + QDir::toNativeSeparators(f));
        return false;
    }
    m_copia.reset();
    // The flag and both paths are set before the worker is built, because its end callback clears
    // them. The job captured its own copy of the destination and does not depend on m_destino.
    m_copiando = true;
    m_origem = f + QLatin1Char('/');
    m_destino = destino + QLatin1Char('/');
    const QString base = m_base;
    m_copia = std::make_unique<TThreadCopiaConfig>(
        m_origem, [base, destino = m_destino](const QString& origem) { BuscaConfig(base, origem, destino); },
        [this] { emit copiaMudou(true); },
        [this] {
            m_copiando = false;
            m_origem.clear();
            m_destino.clear();
            emit copiaMudou(false);
        });
    return true;
}

bool TarefasPastas::partesConfig(const QString& arquivo, QString* pasta, QString* nome) const
{
    const QFileInfo fi(limpo(arquivo));
    if (!fi.isFile() || !temExtensao(fi.fileName(), kCfg)) {
        My_Message(textoDiretorioNaoEncontrado());
        return false;
    }
    // Equality is allowed here: a configuration may lie directly in the base folder.
    if (!dentroDaBase(fi.absolutePath(), true)) {
        My_Message(tr_("Esse arquivo não está no Diretório Base"));
        return false;
    }
    *pasta = fi.absolutePath() + QLatin1Char('/');
    *nome = fi.fileName().left(fi.fileName().size() - kCfg.size());
    return true;
}

namespace {

// The channel names of a configuration asked one by one: the new name of each element of
// "Canais" (empty when kept). False when a name was refused.
bool perguntaCanais(const Json& canais, QStringList* antigos, QStringList* novos,
                    const std::function<QString(const QString&, bool*)>& nomeDigitado)
{
    // A "Canais" that is not an array counts as having no channels, and the command goes on with
    // empty lists.
    if (!canais.is_array())
        return true;
    for (const Json& c : canais) {
        if (!c.is_object()) {
            // Empty placeholders keep both lists in step with the array, since aplicaNomes finds a
            // channel by its index.
            antigos->append(QString());
            novos->append(QString());
            continue;
        }
        const QString antigo = c.contains("Nome") ? JsonDoc::asString(c["Nome"]) : QString();
        const std::optional<QString> r = messages().input(tr_("Novo Nome do Canal"), tr_("Nome"), antigo);
        bool ok = true;
        // Cancelling the box keeps this channel's name and moves on to the next; only a name that
        // is not allowed stops the whole command.
        const QString novo = r ? nomeDigitado(*r, &ok) : QString();
        if (!ok)
            return false;
        antigos->append(antigo);
        novos->append(novo == antigo ? QString() : novo);
    }
    return true;
}

// exists() follows a link to its target, so a dangling link needs the second test to count as
// taken.
bool existe(const QString& path) { return QFileInfo::exists(path) || QFileInfo(path).isSymLink(); }

} // namespace

// The names asked for a configuration chosen in the open dialog: its folder d (with '/'), its
// name o and new name n, its document and the channels' former and new names (a new name is
// empty when the channel keeps its name). False when cancelled or refused.
bool TarefasPastas::perguntaNomes(const QString& arquivo, PedidoConfig* p) const
{
    if (!partesConfig(arquivo, &p->d, &p->o))
        return false;
    const std::optional<QString> r = messages().input(tr_("Novo Nome"), tr_("Nome"), p->o);
    bool ok = true;
    p->n = r ? nomeDigitado(*r, &ok, kCfg) : QString();
    if (p->n.isEmpty())
        return false;
    QString erro;
    if (!p->doc.load(p->d + p->o + kCfg, &erro)) {
        My_Message(erro);
        return false;
    }
    // This points into p->doc, so it is usable only while that document lives and is not reloaded.
    // Null means there is no "Canais", and then the name lists stay empty.
    p->canais = p->doc.find(QStringLiteral("Canais"));
    return !p->canais
        || perguntaCanais(*p->canais, &p->antigos, &p->novos,
                          [](const QString& t, bool* ok) { return TarefasPastas::nomeDigitado(t, ok); });
}

// The new channel names and the document's own place (destino) into the document.
void TarefasPastas::aplicaNomes(PedidoConfig& p, const QString& destino) const
{
    // Channel names go in first, while p.canais still points into a document with no entries
    // added. With p.canais null the lists are empty and the loop does not run.
    for (int i = 0; i < p.novos.size(); ++i)
        if (!p.novos[i].isEmpty())
            (*p.canais)[size_t(i)]["Nome"] = jsonTexto(p.novos[i]);
    p.doc.put(kNomeConfig, jsonTexto(caminhoDocumento(m_base, destino, false)));
}

bool TarefasPastas::RenomeiaConfiguracao(const QString& arquivo)
{
    PedidoConfig p;
    if (!perguntaNomes(arquivo, &p))
        return false;
    const QString& d = p.d;
    const QString& o = p.o;
    const QString& n = p.n;

    // Every target must be free before anything changes.
    QStringList tomados;
    // Two channels both given "C2" are refused at the second one. Exchanging the names of two
    // channels is refused as well, because both folders still exist.
    for (const QString& novo : std::as_const(p.novos)) {
        if (novo.isEmpty())
            continue;
        if (existe(d + novo) || tomados.contains(novo)) {
            My_Message(tr_("Já existe uma pasta com esse nome") + QStringLiteral(": ") + novo);
            return false;
        }
        tomados.append(novo);
    }
    if (n != o && existe(d + n + kCfg)) {
        My_Message(tr_("Já existe uma configuração com esse nome") + QStringLiteral(": ") + n + kCfg);
        return false;
    }
    // Nothing was renamed, so the command ends without a message and without writing.
    if (n == o && tomados.isEmpty())
        return false;

    // The channel folders move first; the document names them only once every move happened.
    // A move that fails takes back the ones before it, and the document stays as it was.
    std::vector<std::pair<QString, QString>> movidas;
    // Moves are undone in reverse order, each taking its hidden entry back with it. A move that
    // cannot be undone is passed over.
    const auto desfaz = [&] {
        for (auto it = movidas.rbegin(); it != movidas.rend(); ++it)
            if (MoveSemSubstituir(it->second, it->first))
                levaAtributoOculto(it->second, it->first);
    };
    QStringList pastasCanais;
    for (int i = 0; i < p.antigos.size(); ++i) {
        const QString& antigo = p.antigos[i];
        const QString& novo = p.novos[i];
        const QString atual = novo.isEmpty() ? antigo : novo;
        // The former name comes from the document, not from the input box, so it is checked before
        // it becomes part of a path. A channel without a folder is renamed in the document alone.
        if (!novo.isEmpty() && !antigo.isEmpty() && nomeSeguro(antigo) && QFileInfo(d + antigo).isDir()) {
            if (!MoveSemSubstituir(d + antigo, d + atual)) {
                desfaz();
                My_Message(tr_("Não foi possível renomear") + QLatin1Char(' ') + QDir::toNativeSeparators(d + antigo));
                return false;
            }
            levaAtributoOculto(d + antigo, d + atual);
            movidas.emplace_back(d + antigo, d + atual);
        }
        // A job is needed only where documents change: in every existing channel folder when the
        // configuration is renamed, otherwise just in the renamed ones.
        if (nomeSeguro(atual) && QFileInfo(d + atual).isDir() && (n != o || !novo.isEmpty()))
            pastasCanais.append(d + atual);
    }
    // The document already names its new place, but is saved under its old file name; a failed
    // save can then still take the folder moves back.
    aplicaNomes(p, d + n + kCfg);
    QString erro;
    if (!p.doc.save(d + o + kCfg, &erro)) {
        desfaz();
        My_Message(erro);
        return false;
    }
    TrocaConfig troca;
    if (n != o) {
        // troca is filled only if the file really moved. Otherwise the jobs still run for the
        // folders, but keep the file names they find.
        if (MoveSemSubstituir(d + o + kCfg, d + n + kCfg))
            troca = TrocaConfig{o + kCfg, n + kCfg};
        else
            My_Message(tr_("Não foi possível renomear") + QLatin1Char(' ') + QDir::toNativeSeparators(d + o + kCfg));
    }
    // With M renamed to N, a trend document two levels below the data folder goes from "A\M.CFG9"
    // to "A\N.CFG9". The jobs are queued last, when folders and document are in place.
    for (const QString& pasta : std::as_const(pastasCanais))
        ArmaRenomeia(pasta, troca);
    return true;
}

bool TarefasPastas::CopiaConfiguracao(const QString& arquivo)
{
    PedidoConfig p;
    if (!perguntaNomes(arquivo, &p))
        return false;
    // all_of is also true for an empty list, so a configuration without channels is not copied.
    if (std::all_of(p.novos.cbegin(), p.novos.cend(), [](const QString& s) { return s.isEmpty(); }))
        return false;  // the copy exists only with a channel of its own
    const QString destino = p.d + p.n + kCfg;
    // Keeping the old name ends here too, since the source file itself then occupies the target.
    if (existe(destino)) {
        My_Message(tr_("Já existe uma configuração com esse nome") + QStringLiteral(": ") + p.n + kCfg);
        return false;
    }
    aplicaNomes(p, destino);
    QString erro;
    // The changed document exists only in memory until this save, so the source file stays as it
    // was. Channel folders are not copied.
    if (!p.doc.save(destino, &erro)) {
        My_Message(erro);
        return false;
    }
    return true;
}

void TarefasPastas::aguardaTarefas()
{
    // Resetting an empty pointer does nothing, so this may run at shutdown and again from the
    // destructor. Entries still waiting in m_pendentes are not started by it.
    m_renomeia.reset();
    m_copia.reset();
}

} // namespace koru
