#include "platform/ListaCSV.h"

#include "platform/AtomicSave.h"
#include "platform/IniFile.h"

#include <QStringDecoder>

namespace koru {

QString TextoCSV(const QByteArray& bytes)
{
    QByteArrayView b(bytes);
    if (b.startsWith("\xEF\xBB\xBF"))
        b = b.sliced(3);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString texto = utf8.decode(b);
    if (!utf8.hasError())
        return texto;
    return deWindows1252(bytes);
}

QStringList LeListaCSV(const QString& texto)
{
    QStringList linhas;
    QString atual;
    bool aspas = false, comecou = false;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        if (aspas) {
            if (c != u'"')
                atual += c;
            else if (i + 1 < texto.size() && texto.at(i + 1) == u'"')
                atual += texto.at(++i);
            else
                aspas = false;
        } else if (c == u'"' && !comecou) {
            aspas = comecou = true;
        } else if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < texto.size() && texto.at(i + 1) == u'\n')
                ++i;
            linhas << atual;
            atual.clear();
            comecou = false;
        } else {
            atual += c;
            comecou = true;
        }
    }
    if (comecou || aspas)
        linhas << atual;
    return linhas;
}

QByteArray EscreveListaCSV(const QStringList& linhas)
{
    QString texto;
    for (const QString& l : linhas)
        texto += CampoCSV(l, u',') + QStringLiteral("\r\n");
    return texto.toUtf8();
}

QString CampoCSV(const QString& campo, QChar separador)
{
    if (!campo.contains(u'"') && !campo.contains(separador) && !campo.contains(u'\n') && !campo.contains(u'\r'))
        return campo;
    return u'"' + QString(campo).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
}

bool CarregaListaCSV(const QString& caminho, QStringList& linhas, QString* erro)
{
    QByteArray bytes;
    if (!leArquivoInteiro(caminho, bytes, erro))
        return false;
    linhas = LeListaCSV(TextoCSV(bytes));
    return true;
}

bool SalvaListaCSV(const QString& caminho, const QStringList& linhas, QString* erro)
{
    return salvaAtomico(caminho, EscreveListaCSV(linhas), erro);
}

} // namespace koru
