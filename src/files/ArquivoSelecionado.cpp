/*
 * Reads what the files window needs from a stored measurement or configuration. The preview starts
 * as bare labels and has values appended, so a file that cannot be loaded still gives a complete
 * one. A measurement's configuration is sought by folder position first and through the trend
 * document only when that file is missing, and the folders and the named path are checked against
 * the base.
 */
#include "files/ArquivoSelecionado.h"

#include "core/Amostras.h"
#include "core/Geral.h"
#include "frame/DocumentoTendencia.h"
#include "platform/IniFile.h"
#include "platform/JsonDoc.h"
#include "platform/SafePath.h"
#include "platform/Translate.h"

#include <QDir>
#include <QFileInfo>

namespace koru {

TPreviaMedida PreviaVazia()
{
    TPreviaMedida p;
    for (int i = 0; i < 5; ++i)
        p.Notas << QString();
    p.RMS = QStringLiteral("RMS = ");
    p.Pico = tr_("Pico") + QStringLiteral(" = ");
    p.Data = tr_("Data") + QStringLiteral(" = ");
    return p;
}

TPreviaMedida LePreviaMedida(const QString& arquivo)
{
    TPreviaMedida p = PreviaVazia();
    IniFile ini;
    if (!ini.load(arquivo))
        return p;
    for (int i = 0; i < 5; ++i)
        p.Notas[i] = DecodificaQuebraLinha(ini.ReadString(QStringLiteral("Notas"), QStringLiteral("Nota%1").arg(i)));
    // A value that is no number shows as a missing one.
    auto valor = [&](const char* chave) {
        const QString t = ini.ReadString(QStringLiteral("Geral"), QString::fromLatin1(chave)).trimmed();
        float v = 0;
        return t.isEmpty() || !TryStrParaSingle(t, v) ? QString() : FormataValor(v);
    };
    p.RMS += valor("RMS");
    p.Pico += valor("Pico");
    QString data = ini.ReadString(QStringLiteral("Geral"), QStringLiteral("Data"));
    if (!data.trimmed().isEmpty())
        AjustaSeparadorDecimal(data);
    p.Data += data;
    return p;
}

QString NomeDaConfig(const QString& arquivo)
{
    JsonDoc doc;
    if (!doc.load(arquivo))
        return QString();
    QString nome = doc.string(QStringLiteral("NomeConfig"));
    // The suffix has five characters, so "Bomba.cfg9" becomes "Bomba"; a name without it comes
    // back whole.
    if (nome.endsWith(QLatin1String(".CFG9"), Qt::CaseInsensitive))
        nome.chop(5);
    return nome;
}

QString ConfigDaMedida(const QString& base, const QString& medida)
{
    const QFileInfo fi(medida);
    const QDir setup = fi.absoluteDir();
    QDir canal = setup;
    QDir dados = setup;
    // For base/M/P/S/x.KORU8, canal stops at base/M/P and dados at base/M, which gives
    // base/M/P.CFG9 below. A folder too near the root to climb ends here.
    if (!canal.cdUp() || !dados.cdUp() || !dados.cdUp())
        return QString();
    // The data folder may be the base itself, never above it.
    if (!dentroDe(base, dados.absolutePath(), true) || !dentroDe(base, setup.absolutePath()))
        return QString();
    const QString config = dados.absoluteFilePath(canal.dirName() + QStringLiteral(".CFG9"));
    if (QFileInfo::exists(config))
        return config;
    const QString historico = setup.absoluteFilePath(setup.dirName() + QStringLiteral(".HST9"));
    if (QFileInfo::exists(historico)) {
        const QString nomeada = ConfigNomeadaNaTendencia(base, historico);
        // A name found in the trend ends the search: outside the base it gives an empty result,
        // not the fallback path.
        if (!nomeada.isEmpty())
            return dentroDe(base, nomeada) ? nomeada : QString();
    }
    return config;
}

} // namespace koru
