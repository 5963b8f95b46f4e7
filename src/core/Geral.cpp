#include "Geral.h"

#include "core/FastCopy.h"
#include "core/PastaAfastada.h"
#include "core/Preferencias.h"
#include "platform/FormatSettings.h"
#include "platform/Messages.h"
#include "platform/PastaOculta.h"
#include "platform/SafePath.h"
#include "platform/Translate.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <QUrl>

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdio>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace koru {

// ---- Numbers and texts --------------------------------------------------------------------

QString FormataValor(float x)
{
    try {
        return FloatToStrFixed(double(x), Preferencias::instance().Decimais());
    } catch (...) {
        return {};
    }
}

void AjustaSeparadorDecimal(QString& S)
{
    if (S.isEmpty()) {
        S = QStringLiteral("0");
        return;
    }
    const QChar sep = FormatSettings::current().decimalSeparator();
    for (QChar& c : S)
        if (c == QLatin1Char('.') || c == QLatin1Char(','))
            c = sep;
}

void AjustaSeparadorDecimal(QByteArray& S)
{
    if (S.isEmpty()) {
        S = QByteArrayLiteral("0");
        return;
    }
    const QChar sepC = FormatSettings::current().decimalSeparator();
    const char sep = sepC.unicode() < 128 ? char(sepC.unicode()) : '.';
    for (char& c : S)
        if (c == '.' || c == ',')
            c = sep;
}

float StrParaSingle(const QString& S)
{
    QString t = S;
    AjustaSeparadorDecimal(t);
    const double v = StrToFloat(t);
    if (!CabeEmSingle(v))
        throw ConversionError(QStringLiteral("'%1' is out of range").arg(S));
    return float(v);
}

bool TryStrParaSingle(const QString& S, float& valor)
{
    double v = 0;
    if (!LeReal(S, v) || !CabeEmSingle(v))
        return false;
    valor = float(v);
    return true;
}

float StrParaSingle(const QByteArray& S) { return StrParaSingle(QString::fromLatin1(S)); }

bool LeReal(const QString& S, double& valor)
{
    QString t = S.trimmed();
    AjustaSeparadorDecimal(t);
    return TryStrToFloat(t, valor);
}

bool CabeEmSingle(double v) { return std::isfinite(v) && std::fabs(v) <= double(FLT_MAX); }

void SeparaTexto(QChar Sep, const QString& S, QStringList& List)
{
    List.clear();
    if (S.isEmpty())
        return;
    List = S.split(Sep, Qt::KeepEmptyParts);
    if (S.endsWith(Sep))
        List.removeLast();
}

QString PegaCampo(int N, const QString& Sep, const QString& S)
{
    if (N < 1)
        return {};
    if (Sep.isEmpty())
        return N == 1 ? S : QString();
    qsizetype start = 0;
    for (int field = 1;; ++field) {
        const qsizetype at = S.indexOf(Sep, start, Qt::CaseInsensitive);
        if (field == N)
            return at < 0 ? S.mid(start) : S.mid(start, at - start);
        if (at < 0)
            return {};
        start = at + Sep.size();
    }
}

bool ComecaCom(const QString& S, const QString& Prefixo) { return S.startsWith(Prefixo, Qt::CaseSensitive); }

bool ComparaPrefixo(const QString& A, const QString& B)
{
    const qsizetype n = std::max<qsizetype>(0, B.size() - 1);
    return A.left(n) == B.left(n);
}

bool EmailValido(const QString& S)
{
    const qsizetype at = S.indexOf(QLatin1Char('@'));
    if (at <= 0)
        return false;
    const QString dominio = S.mid(at + 1);
    const qsizetype ponto = dominio.indexOf(QLatin1Char('.'));
    return ponto > 0 && ponto < dominio.size() - 1;
}

int DiaDaSemana(const QString& S)
{
    QString u = S.toUpper();
    u.replace(QChar(0x00C7), QLatin1Char('C')); // Ç
    u.replace(QChar(0x00C1), QLatin1Char('A')); // Á
    static const char* const dias[] = {"DOMINGO", "SEGUNDA", "TERCA", "QUARTA", "QUINTA", "SEXTA", "SABADO"};
    for (int i = 0; i < 7; ++i)
        if (u == QLatin1String(dias[i]))
            return i + 1;
    return 0;
}

QString CodigoBase36(int n)
{
    static const char digitos[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    if (n < 0 || n > 1295)
        return {};
    const char s[2] = {digitos[n / 36], digitos[n % 36]};
    return QString::fromLatin1(s, 2);
}

QChar FiltraCaracterNome(QChar Key)
{
    switch (Key.unicode()) {
    case '"': case '.': case '/': case ':': case '<': case '>': case '?': case '[': case '\\':
    case ']': case '`': case '{': case '|': case '}': case 0x00B4:
        return QChar(0);
    default:
        return Key;
    }
}

QString FiltroSugerido(float CPM)
{
    const float f = CPM / 60.0f;
    const char* faixa = nullptr;
    if (f >= 10000.0f)
        faixa = "> 10kHz";
    else if (f >= 5000.0f)
        faixa = "10kHz";
    else if (f >= 2000.0f)
        faixa = "5kHz";
    else if (f >= 1000.0f)
        faixa = "2kHz";
    else if (f >= 500.0f)
        faixa = "1kHz";
    else if (f >= 200.0f)
        faixa = "500Hz";
    else if (f >= 100.0f)
        faixa = "200Hz";
    else if (f >= 50.0f)
        faixa = "100Hz";
    else if (f > 0.0f)
        faixa = "50Hz";
    if (!faixa)
        return {};
    return tr_("Filtro sugerido: ") + QLatin1String(faixa);
}

quint32 InverteBytes32(quint32 n)
{
    return ((n & 0x000000FFu) << 24) | ((n & 0x0000FF00u) << 8) | ((n & 0x00FF0000u) >> 8) | ((n & 0xFF000000u) >> 24);
}

quint8 InverteBits8(quint8 b)
{
    quint8 r = 0;
    for (int i = 0; i < 8; ++i)
        if (b & (1u << i))
            r |= quint8(1u << (7 - i));
    return r;
}

// ---- Dates and versions -------------------------------------------------------------------

QString NomeArquivoDaData(double DT)
{
    QDate d;
    QTime t;
    decompoeData(DT, d, t);
    if (!d.isValid())
        return {};
    auto dois = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    return dois(d.year() % 100) + dois(d.month()) + dois(d.day()) + QLatin1Char('_') + dois(t.hour())
           + dois(t.minute()) + dois(t.second());
}

QString DataDoNomeArquivo(const QString& S)
{
    return S.mid(4, 2) + QLatin1Char('/') + S.mid(2, 2) + QLatin1Char('/') + S.mid(0, 2) + QLatin1Char(' ')
           + S.mid(7, 2) + QLatin1Char(':') + S.mid(9, 2) + QLatin1Char(':') + S.mid(11, 2);
}

double DataArquivo(const QString& Nome)
{
    if (Nome.isEmpty())
        return 0.0;
    const QFileInfo fi(Nome);
    if (!fi.exists() || fi.isDir())
        return 0.0;
    const QDateTime m = fi.lastModified();
    if (!m.isValid())
        return 0.0;
    const QTime t = m.time();
    // The two-second resolution of the stored time stamps of the original system.
    return dataHoraParaNumero(m.date(), QTime(t.hour(), t.minute(), t.second() - t.second() % 2));
}

QString VersaoPrograma()
{
    const QStringList partes = QCoreApplication::applicationVersion().split(QLatin1Char('.'));
    QStringList v;
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        const int n = i < partes.size() ? partes.at(i).trimmed().toInt(&ok) : 0;
        v << QString::number(ok ? n : 0);
    }
    return v.join(QLatin1Char('.'));
}

// ---- Folders and files --------------------------------------------------------------------

QString PastaTemp() { return QDir::tempPath(); }

QString PastaDoCanal(const QString& Dados, const QString& Base, const QString& NomePonto)
{
    const QString nome = NomePonto.trimmed();
    if (Dados.isEmpty() || (!Base.isEmpty() && !dentroDe(Base, Dados, true)) || !nomePastaSeguro(nome))
        return {};
    const bool barra = Dados.endsWith(QLatin1Char('/')) || Dados.endsWith(QLatin1Char('\\'));
    return Dados + (barra ? QString() : QStringLiteral("/")) + nome + QLatin1Char('/');
}

QString PastaTempComBarra()
{
    QString p = PastaTemp();
    if (!p.endsWith(QLatin1Char('/')))
        p += QLatin1Char('/');
    return p;
}

int ContaArquivos(const QString& Pasta, const QString& Mascara)
{
    if (Pasta.isEmpty())
        return 0;
    QString mask = Mascara.isEmpty() ? QStringLiteral("*") : Mascara;
    if (mask == QLatin1String("*.*"))
        mask = QStringLiteral("*");
    QDir dir(Pasta);
    dir.setNameFilters({mask});
    dir.setFilter(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    int n = 0;
    for (const QString& nome : dir.entryList())
        if (!nome.startsWith(QLatin1Char('.')))
            ++n;
    return n;
}

void ApagaArquivosPasta(const QString& Pasta)
{
    if (Pasta.isEmpty())
        return;
    QDir dir(Pasta);
    const QFileInfoList itens = dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                                  QDir::Name);
    for (const QFileInfo& fi : itens) {
        if (fi.fileName().startsWith(QLatin1Char('.')))
            continue;
        if (fi.isDir())
            continue; // folders, and links to folders, stay
        QFile::remove(fi.absoluteFilePath());
    }
}

qint64 TamanhoPasta(const QString& Pasta)
{
    if (Pasta.isEmpty())
        return 0;
    qint64 total = 0;
    QDirIterator it(Pasta, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo fi = it.fileInfo();
        if (fi.isSymLink())
            continue;
        total += fi.size();
    }
    return total;
}

QString NomeVolume(const QString& Raiz)
{
    if (Raiz.isEmpty())
        return {};
    const QStorageInfo si(Raiz);
    if (!si.isValid() || !si.isReady())
        return {};
    return si.name();
}

QStringList RaizesVolumes()
{
    QStringList out;
    for (const QStorageInfo& si : QStorageInfo::mountedVolumes())
        if (si.isValid() && si.isReady())
            out << si.rootPath();
    out.sort();
    out.removeDuplicates();
    return out;
}

namespace {

// The last failure of the file operations below, for the messages that show it.
thread_local QString ultimoErro;

bool falha(const QString& path, int err = errno)
{
    ultimoErro = path + QStringLiteral(": ") + qt_error_string(err);
    return false;
}

bool existeSemSeguir(const QString& path, struct stat* st = nullptr)
{
    struct stat s {};
    const bool ok = ::lstat(QFile::encodeName(path).constData(), &s) == 0;
    if (ok && st)
        *st = s;
    return ok;
}

// An absolute, clean path; empty for the paths no operation may touch (empty, the root
// folder, the home folder itself).
QString caminhoPermitido(const QString& p)
{
    if (p.trimmed().isEmpty())
        return {};
    const QString abs = QDir::cleanPath(QFileInfo(p).absoluteFilePath());
    if (abs == QLatin1String("/") || abs == QDir::cleanPath(QDir::homePath()))
        return {};
    return abs;
}

bool dentroOuIgual(const QString& pai, const QString& filho)
{
    return filho == pai || filho.startsWith(pai + QLatin1Char('/'));
}

// Where an item goes for the move and copy rule: into Para when it is an existing folder.
QString destinoDe(const QString& origem, const QString& para)
{
    const QFileInfo pi(para);
    if (pi.isDir())
        return QDir::cleanPath(pi.absoluteFilePath() + QLatin1Char('/') + QFileInfo(origem).fileName());
    return QDir::cleanPath(pi.absoluteFilePath());
}

bool defineHorario(const QString& path, const struct stat& origem)
{
    struct timespec ts[2];
    ts[0] = origem.st_atim;
    ts[1] = origem.st_mtim;
    return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), ts, AT_SYMLINK_NOFOLLOW) == 0;
}

bool apagaItem(const QString& path)
{
    struct stat st {};
    if (!existeSemSeguir(path, &st))
        return falha(path);
    if (S_ISDIR(st.st_mode)) {
        if (!QDir(path).removeRecursively())
            return falha(path, EACCES);
        return true;
    }
    if (::unlink(QFile::encodeName(path).constData()) != 0)
        return falha(path);
    return true;
}

// Copies one item (file, link or folder) to the path dst; folders are merged into an existing
// folder and files of the same name replaced.
bool copiaItem(const QString& src, const QString& dst)
{
    struct stat st {};
    if (!existeSemSeguir(src, &st))
        return falha(src);
    const QByteArray dstPath = QFile::encodeName(dst);
    if (S_ISLNK(st.st_mode)) {
        char buf[4096];
        const ssize_t n = ::readlink(QFile::encodeName(src).constData(), buf, sizeof(buf) - 1);
        if (n < 0)
            return falha(src);
        buf[n] = 0;
        struct stat ds {};
        if (existeSemSeguir(dst, &ds)) {
            if (S_ISDIR(ds.st_mode))
                return falha(dst, EISDIR);
            ::unlink(dstPath.constData());
        }
        if (::symlink(buf, dstPath.constData()) != 0)
            return falha(dst);
        return true;
    }
    if (S_ISDIR(st.st_mode)) {
        struct stat ds {};
        if (existeSemSeguir(dst, &ds) && !S_ISDIR(ds.st_mode))
            return falha(dst, EEXIST);
        if (!QDir().mkpath(dst))
            return falha(dst);
        bool ok = true;
        const QStringList nomes = QDir(src).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                                      QDir::Name);
        for (const QString& nome : nomes)
            ok = copiaItem(src + QLatin1Char('/') + nome, dst + QLatin1Char('/') + nome) && ok;
        defineHorario(dst, st);
        return ok;
    }
    if (!S_ISREG(st.st_mode))
        return falha(src, EINVAL);
    struct stat ds {};
    if (existeSemSeguir(dst, &ds) && S_ISDIR(ds.st_mode))
        return falha(dst, EISDIR);
    if (!FastCopyFile(src, dst, ModoCopia::Criar))
        return falha(src, errno ? errno : EIO);
    defineHorario(dst, st);
    return true;
}

// Moves one item to the path dst: a rename on the same file system, otherwise a copy followed
// by the deletion of the source once everything was copied. A folder meeting an existing
// folder is merged into it.
bool moveItem(const QString& src, const QString& dst)
{
    struct stat st {};
    if (!existeSemSeguir(src, &st))
        return falha(src);
    struct stat ds {};
    const bool existe = existeSemSeguir(dst, &ds);
    if (existe && S_ISDIR(st.st_mode) && S_ISDIR(ds.st_mode)) {
        bool ok = true;
        const QStringList nomes = QDir(src).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                                      QDir::Name);
        for (const QString& nome : nomes)
            ok = moveItem(src + QLatin1Char('/') + nome, dst + QLatin1Char('/') + nome) && ok;
        if (ok && ::rmdir(QFile::encodeName(src).constData()) != 0)
            return falha(src);
        return ok;
    }
    if (existe && (S_ISDIR(st.st_mode) != S_ISDIR(ds.st_mode)))
        return falha(dst, S_ISDIR(ds.st_mode) ? EISDIR : ENOTDIR);
    if (::rename(QFile::encodeName(src).constData(), QFile::encodeName(dst).constData()) == 0)
        return true;
    if (errno != EXDEV)
        return falha(src);
    if (!copiaItem(src, dst))
        return false;
    return apagaItem(src);
}

// The free name for an item in the trash: the name itself, then "name.2", "name.3" ...
// The .trashinfo record is created exclusively, which reserves the name.
bool reservaNomeLixeira(const QString& lixeira, const QString& nome, const QString& original, QString& escolhido,
                        QString& info)
{
    const QByteArray registro = QByteArrayLiteral("[Trash Info]\nPath=")
                                + QUrl::toPercentEncoding(original, "/")
                                + QByteArrayLiteral("\nDeletionDate=")
                                + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")).toLatin1()
                                + '\n';
    for (int k = 1; k < 10000; ++k) {
        const QString candidato = k == 1 ? nome : nome + QLatin1Char('.') + QString::number(k);
        const QString infoPath = lixeira + QStringLiteral("/info/") + candidato + QStringLiteral(".trashinfo");
        if (existeSemSeguir(lixeira + QStringLiteral("/files/") + candidato))
            continue;
        const int fd = ::open(QFile::encodeName(infoPath).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return falha(infoPath);
        }
        const bool ok = ::write(fd, registro.constData(), size_t(registro.size())) == ssize_t(registro.size());
        ::close(fd);
        if (!ok) {
            ::unlink(QFile::encodeName(infoPath).constData());
            return falha(infoPath, EIO);
        }
        escolhido = candidato;
        info = infoPath;
        return true;
    }
    return falha(lixeira, EEXIST);
}

QString pastaLixeira()
{
    QString base = qEnvironmentVariable("XDG_DATA_HOME");
    if (base.isEmpty() || !QDir::isAbsolutePath(base))
        base = QDir::homePath() + QStringLiteral("/.local/share");
    return QDir::cleanPath(base + QStringLiteral("/Trash"));
}

} // namespace

bool ApagaShell(const QString& Caminho, bool Confirma)
{
    const QString abs = caminhoPermitido(Caminho);
    if (abs.isEmpty() || !existeSemSeguir(abs))
        return false;
    if (Confirma) {
        const Resposta r = messages().question(tr_("Apagar permanentemente?") + QLatin1Char('\n') + Caminho);
        if (r != Resposta::Sim)
            return false;
    }
    return apagaItem(abs);
}

bool EnviaLixeira(const QString& Caminho)
{
    const QString abs = caminhoPermitido(Caminho);
    if (abs.isEmpty() || !existeSemSeguir(abs))
        return false;
    const QString lixeira = pastaLixeira();
    if (dentroOuIgual(lixeira, abs) || dentroOuIgual(abs, lixeira))
        return false;
    for (const char* sub : {"/files", "/info"}) {
        const QString p = lixeira + QLatin1String(sub);
        if (!QDir().mkpath(p))
            return falha(p);
        ::chmod(QFile::encodeName(p).constData(), 0700);
    }
    ::chmod(QFile::encodeName(lixeira).constData(), 0700);

    QString nome;
    QString info;
    if (!reservaNomeLixeira(lixeira, QFileInfo(abs).fileName(), abs, nome, info))
        return false;
    // On another file system the item is copied into the trash and then deleted.
    if (!moveItem(abs, lixeira + QStringLiteral("/files/") + nome)) {
        const QString dentro = lixeira + QStringLiteral("/files/") + nome;
        if (existeSemSeguir(abs) && existeSemSeguir(dentro))
            apagaItem(dentro); // a partial copy; the original is still in place
        ::unlink(QFile::encodeName(info).constData());
        return false;
    }
    return true;
}

PastaAfastada AfastaPasta(const QString& Base, const QString& Backup, const QString& Pasta)
{
    const QString f = QDir::cleanPath(QFileInfo(Pasta).absoluteFilePath());
    if (Base.trimmed().isEmpty() || !dentroDe(Base, f, false) || !QFileInfo(f).isDir())
        return PastaAfastada::Nao;
    const QString backup = Backup.trimmed();
    if (!backup.isEmpty() && dentroDe(f, backup, true))
        return PastaAfastada::Nao;
    const QFileInfo fi(f);
    const bool listada = nomesOcultos(fi.absolutePath()).contains(fi.fileName());
    PastaAfastada feito = PastaAfastada::Nao;
    if (!backup.isEmpty()) {
        const QString rel = QDir(QDir::cleanPath(QFileInfo(Base).absoluteFilePath())).relativeFilePath(f);
        if (MoveSemSubstituir(f, QDir::cleanPath(backup + QLatin1Char('/') + rel)))
            feito = PastaAfastada::Backup;
    }
    if (feito == PastaAfastada::Nao && EnviaLixeira(f))
        feito = PastaAfastada::Lixeira;
    if (feito != PastaAfastada::Nao && listada)
        definePastaOculta(f, false);
    return feito;
}

bool MoveShell(const QString& De, const QString& Para)
{
    const QString src = caminhoPermitido(De);
    if (src.isEmpty() || Para.trimmed().isEmpty() || !existeSemSeguir(src))
        return false;
    const QString dst = destinoDe(src, Para);
    if (dst.isEmpty() || dentroOuIgual(src, dst))
        return false; // onto itself or into itself
    if (!QDir().mkpath(QFileInfo(dst).absolutePath()))
        return falha(dst);
    return moveItem(src, dst);
}

bool MoveSemSubstituir(const QString& De, const QString& Para)
{
    const QString src = caminhoPermitido(De);
    const QString dst = caminhoPermitido(Para);
    if (src.isEmpty() || dst.isEmpty() || !existeSemSeguir(src))
        return false;
    if (existeSemSeguir(dst))
        return falha(dst, EEXIST);
    if (dentroOuIgual(src, dst))
        return false; // onto itself or into itself
    if (!QDir().mkpath(QFileInfo(dst).absolutePath()))
        return falha(dst);
    const QByteArray de = QFile::encodeName(src);
    const QByteArray para = QFile::encodeName(dst);
    if (::renameat2(AT_FDCWD, de.constData(), AT_FDCWD, para.constData(), RENAME_NOREPLACE) == 0)
        return true;
    int err = errno;
    if (err == EINVAL || err == ENOSYS) {
        // A file system without the no-replace rename: the target was checked above.
        if (existeSemSeguir(dst))
            return falha(dst, EEXIST);
        if (::rename(de.constData(), para.constData()) == 0)
            return true;
        err = errno;
    }
    if (err != EXDEV)
        return falha(src, err);
    if (!copiaItem(src, dst)) {
        apagaItem(dst);
        return false;
    }
    return apagaItem(src);
}

bool CopiaShell(const QString& De, const QString& Para)
{
    const QString src = caminhoPermitido(De);
    if (src.isEmpty() || Para.trimmed().isEmpty() || !existeSemSeguir(src))
        return false;
    const QString dst = destinoDe(src, Para);
    if (dst.isEmpty() || dentroOuIgual(src, dst))
        return false;
    if (!QDir().mkpath(QFileInfo(dst).absolutePath()))
        return falha(dst);
    return copiaItem(src, dst);
}

bool CopiaImagens(const QString& De, const QString& Para)
{
    ultimoErro.clear();
    if (CopiaShell(De, Para))
        return true;
    const QString erro = ultimoErro.isEmpty() ? De : ultimoErro;
    My_Message(tr_(" Houve um erro na cópia das imagens: ") + erro);
    return false;
}

// ---- Network ------------------------------------------------------------------------------

QString NomeDoHost(const QString& IP)
{
    sockaddr_in sa {};
    sa.sin_family = AF_INET;
    if (::inet_pton(AF_INET, IP.trimmed().toLatin1().constData(), &sa.sin_addr) != 1)
        return {};
    char host[NI_MAXHOST];
    if (::getnameinfo(reinterpret_cast<const sockaddr*>(&sa), sizeof(sa), host, sizeof(host), nullptr, 0,
                      NI_NAMEREQD) != 0)
        return {};
    return QString::fromLocal8Bit(host);
}

} // namespace koru
