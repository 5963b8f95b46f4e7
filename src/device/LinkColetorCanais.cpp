// Averaged acquisition and the two-channel exchange (Le_Canais) with their request helpers.
#include "device/LinkColetor.h"

#include "core/Amostras.h"
#include "core/DoisCanais.h"
#include "core/Tipos.h"
#include "platform/IniFile.h"
#include "platform/Messages.h"
#include "platform/Translate.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QSerialPort>
#include <QSerialPortInfo>
#include <QTcpSocket>

#include <algorithm>

namespace koru {

qsizetype LinkColetor::AmostrasDoComando(const QString& c)
{
    const int p = c.size() >= 4 ? c.at(3).unicode() - '0' : -1;
    return p >= 0 && p <= 6 ? NumeroPontos(p) : 0;
}

QString LinkColetor::LinhaParametrosDe(const QString& c)
{
    if (c.size() < 6)
        return {};
    return QStringLiteral("E=%1 N=%2 F=%3 P=%4 K=%5 G=%6").arg(c[0]).arg(c[1]).arg(c[2]).arg(c[3]).arg(c[4]).arg(c[5]);
}

bool LinkColetor::Adquire_Media(const QString& comando, bool viaHid)
{
    LinhaParametros = LinhaParametrosDe(comando);
    const qsizetype np = AmostrasDoComando(comando);
    FalhaMedia = Falha::Nenhuma;
    for (int tentativa = 0; tentativa < std::max(TentativasMedia, 1); ++tentativa) {
        if (Stop)
            break;
        EcoParametros.clear();
        StrDadosMain.clear();
        FimPontos = false;
        const bool enviado = viaHid ? Envia_Comando_HID(comando) : Envia_Comando(comando);
        if (Stop)
            break;
        if (!enviado) {
            // Nothing went out (the link is re-established for the next command).
            FalhaMedia = Falha::Envio;
            continue;
        }
        ProgressSinal = 0;
        m_host.progressoSinal(0);
        ContadorWDT = 0;
        const auto fim = Wdt.esperaAte([this] { return FimPontos; });
        if (fim == EsperaDispositivo::Fim::Condicao) {
            Wdt.desliga();
            // "PRONTO" ends the average; it is whole only with every sample of the record.
            const qsizetype n = ContaAmostras(StrDadosMain, np);
            if (n >= np) {
                FalhaMedia = Falha::Nenhuma;
                return true;
            }
            m_host.statusComando(TextoMediaIncompleta(n, np));
            FalhaMedia = Falha::Incompleta;
            continue;
        }
        if (fim == EsperaDispositivo::Fim::Parado)
            break;
        // The collector fell silent: abort, then ask for the average again.
        Envia_Abortar(viaHid);
        Wdt.pausa(Wdt.tempos().pausa);
        Wdt.desliga();
        m_host.statusComunica(tr_("Sem Resposta!"));
        FalhaMedia = Falha::SemResposta;
    }
    if (!Stop)
        return false;
    // Stopped by the user: the collector still gets the abort command, and the link takes no
    // other command before it has acknowledged it (or its wait ran out).
    FalhaMedia = Falha::Parado;
    Envia_Abortar(viaHid);
    Wdt.processaPendentes();
    Wdt.desliga();
    return false;
}

QByteArray LinkColetor::PedidoCanais::comando() const
{
    return plano == 0 ? ComandoDoisCanais(indexFreq, indexPontos, k0, indexGanho)
                      : ComandoCanal(plano, indexFreq, indexPontos, indexGanho);
}

qsizetype LinkColetor::PedidoCanais::np() const { return NumeroPontos(indexPontos); }

bool LinkColetor::Le_Canais(const PedidoCanais& pedido, LeituraCanais& r)
{
    const QByteArray comando = pedido.comando();
    const QString texto = QString::fromLatin1(comando);
    const qsizetype np = pedido.np();
    r = LeituraCanais();
    LinhaParametros = koru::LinhaParametros(comando);
    ContaRecebeSerial = int(pedido.plano == 0 ? 2 * np : np);
    int tentativas = 0;
    while (tentativas < std::max(TentativasMedia, 1) && !Stop) {
        FimPontos = false;
        Nivel_Ok = false;
        StrDadosMain.clear();
        EcoParametros.clear();
        LastLine.clear();
        const bool enviado = Envia_Comando(texto);
        if (Stop)
            break;
        if (!enviado) {
            // No reply at all (or nothing went out: the link is re-established meanwhile).
            ++tentativas;
            r.falha = Falha::Envio;
            r.causa = tr_("Sem Resposta!");
            continue;
        }
        ProgressSinal = 0;
        m_host.progressoSinal(0);
        ContadorWDT = 0;
        bool ecoErrado = false;
        const auto fim = Wdt.esperaAte([&] {
            if (!EcoParametros.isEmpty() && EcoParametros != LinhaParametros)
                return ecoErrado = true;
            if (FimPontos && EcoParametros.isEmpty()) {
                // The end of an aborted command, before this command's echo.
                FimPontos = false;
                StrDadosMain.clear();
            }
            return FimPontos;
        });
        if (fim == EsperaDispositivo::Fim::Parado)
            break;
        if (ecoErrado) {
            // The collector took other parameters: abort and send the command again.
            m_host.statusComando(tr_("Parâmetros errados recebidos do coletor: comando repetido"));
            Envia_Abortar();
            Wdt.desliga();
            continue;
        }
        ++tentativas;
        if (fim == EsperaDispositivo::Fim::Silencio) {
            Envia_Abortar();
            Wdt.pausa(Wdt.tempos().pausa);
            Wdt.desliga();
            m_host.statusComunica(tr_("Sem Resposta!"));
            r.falha = Falha::SemResposta;
            r.causa = tr_("Sem Resposta!");
            continue;
        }
        Wdt.desliga();
        std::vector<float> a(size_t(np), 0.0f), b;
        std::vector<int> k0;
        qsizetype posicoes = 0;
        if (pedido.plano == 0) {
            b.assign(size_t(np), 0.0f);
            posicoes = DecodificaDoisCanais(StrDadosMain, a, b, k0, pedido.centra);
        } else {
            posicoes = DecodificaCanal(StrDadosMain, a, k0, pedido.centra);
        }
        if (posicoes < np) {
            r.falha = Falha::Incompleta;
            r.causa = TextoMediaIncompleta(posicoes, np);
        } else if (qsizetype(k0.size()) < pedido.minimoMarcas) {
            r.falha = Falha::Incompleta;
            r.causa = tr_("Pontos insuficientes");
        } else {
            if (pedido.plano == 2)
                r.plano2 = std::move(a);
            else
                r.plano1 = std::move(a);
            if (pedido.plano == 0)
                r.plano2 = std::move(b);
            r.k0 = std::move(k0);
            r.falha = Falha::Nenhuma;
            r.causa.clear();
            return true;
        }
        m_host.statusComando(r.causa);
    }
    if (!Stop)
        return false;
    // Stopped: the collector still gets the abort command before anything else is sent.
    r.falha = Falha::Parado;
    r.causa.clear();
    Envia_Abortar();
    Wdt.processaPendentes();
    Wdt.desliga();
    return false;
}

} // namespace koru
