/*
 * Plays the collector's side of the text protocol. Received bytes are gathered into commands, and
 * a command's replies are queued as blocks that a timer hands to the transport one at a time, so
 * nothing is sent from inside the call that received the command. Commands pass first through the
 * fault switches, then through the handling of abort and late replies, and at the end to the
 * branch that answers them. Gains and supply commands leave state behind that later level checks
 * and two-channel acquisitions use.
 */
#include "support/FakeCollector.h"

#include <QtMath>

#include <utility>

namespace koru::teste {

FakeCollector::FakeCollector(QObject* parent) : QObject(parent)
{
    // Single shot, because drena starts it again for the next block and so picks up a changed
    // atrasoMs.
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &FakeCollector::drena);
}

// The gains and the selected input pair are kept, as are the options and the list of received
// commands.
void FakeCollector::reinicia()
{
    m_buffer.clear();
    m_respostaAbortarRetida.clear();
    m_fila.clear();
    m_timer.stop();
}

// A command may arrive split over several calls, or several may arrive in one. LF and NUL are
// dropped, so "\r\n" ends a command once and the padding of a report adds nothing.
void FakeCollector::recebe(const QByteArray& bytes)
{
    for (const char c : bytes) {
        if (c == '\r') {
            // The buffer is copied and emptied first, so the command's handling starts with a
            // clean one even if a callback resets the collector.
            const QByteArray cmd = m_buffer;
            m_buffer.clear();
            if (!cmd.isEmpty())
                comando(cmd);
        } else if (c != '\n' && c != '\0') {
            m_buffer += c;
        }
    }
}

// Two base-64 digits counted from '0', high digit first, after a shift of 2047. For 0 the code is
// 2047 = 31·64 + 63, which gives "Oo"; -2047 gives "00" and 2048 gives "oo". Values outside that
// range are clamped.
QByteArray FakeCollector::codificaAmostra(int valor)
{
    const int codigo = qBound(0, valor + 2047, 4095);
    QByteArray par(2, '0');
    par[0] = char('0' + codigo / 64);
    par[1] = char('0' + codigo % 64);
    return par;
}

// Without a cosine the signal is a sine of 1000 counts and 64 samples per cycle, so j = 16 gives
// 1000. With one, a positive phase delays the peak: 90 degrees over 1000 samples puts it at j =
// 250.
int FakeCollector::valor(int entrada, int j) const
{
    const auto c = opcoes.cossenos.constFind(entrada);
    if (c == opcoes.cossenos.constEnd())
        return int(std::lround(1000.0 * std::sin(2 * M_PI * j / 64.0)));
    const double periodo = c->periodo > 0 ? c->periodo : double(opcoes.amostrasEntreK0);
    return int(std::lround(c->amplitude * std::cos(2 * M_PI * j / periodo - qDegreesToRadians(c->fase))));
}

QByteArray FakeCollector::linhaAmostras(int indiceLinhas, bool k, int entrada) const
{
    // The index is clamped to 0..6, giving 1024 to 65536 samples.
    const int np = 1 << (qBound(0, indiceLinhas, 6) + 10);
    QByteArray linha;
    linha.reserve(np * 2 + np / 100 * 4 + 8);
    for (int j = 0; j < np; ++j) {
        // The mark goes before its sample, the first one included. With 1024 samples and a period
        // of 1000 there are marks at 0 and 1000, so the line has 2048 + 8 characters.
        if (k && opcoes.amostrasEntreK0 > 0 && j % opcoes.amostrasEntreK0 == 0)
            linha += "K0K0";
        linha += codificaAmostra(valor(entrada, j));
    }
    return linha;
}

QByteArray FakeCollector::linhaDoisCanais(int indiceLinhas, bool k, int entrada) const
{
    const int np = 1 << (qBound(0, indiceLinhas, 6) + 10);
    QByteArray linha;
    linha.reserve(np * 4 + np / 100 * 4 + 8);
    for (int j = 0; j < np; ++j) {
        // The period counts sample instants and not values, so a mark never separates the two
        // channels of one instant.
        if (k && opcoes.amostrasEntreK0 > 0 && j % opcoes.amostrasEntreK0 == 0)
            linha += "K0K0";
        linha += codificaAmostra(valor(entrada, j));
        linha += codificaAmostra(valor(entrada + 1, j));
    }
    return linha;
}

void FakeCollector::bruto(const QByteArray& bytes)
{
    // A timer already running is left alone: restarting it would push back the blocks that are
    // waiting.
    m_fila.append(bytes);
    if (!m_timer.isActive())
        m_timer.start(opcoes.atrasoMs);
}

void FakeCollector::responde(const QByteArray& linha)
{
    // The injected lines are queued as blocks of their own, so they also take the reply pause and
    // count towards blocosAteSilencio.
    if (opcoes.malformadas) {
        bruto("lixo\n");                    // discarded by the LF
        bruto("ab\xFF");                    // discarded by the 0xFF
        bruto("LINHA DESCONHECIDA\r");      // an unknown line
    }
    if (opcoes.linhaLonga)
        bruto("PRONTO" + QByteArray(394, 'A') + '\r');
    bruto(linha + '\r');
}

void FakeCollector::drena()
{
    if (m_fila.isEmpty())
        return;
    // A negative count means no limit. With 2, two blocks go out and the next turn throws the rest
    // of the queue away.
    if (opcoes.blocosAteSilencio == 0) {
        m_fila.clear();
        return;
    }
    if (opcoes.blocosAteSilencio > 0)
        --opcoes.blocosAteSilencio;
    // The block leaves the queue before it is sent, so a callback that resets the collector finds
    // a consistent queue.
    const QByteArray bloco = m_fila.takeFirst();
    if (envia)
        envia(bloco);
    if (!m_fila.isEmpty())
        m_timer.start(opcoes.atrasoMs);
}

void FakeCollector::comando(const QByteArray& recebido)
{
    // Recorded as received, with a leading "R" still on it, and also when the collector stays
    // silent.
    comandos << QString::fromLatin1(recebido);
    if (aoComando)
        aoComando(QString::fromLatin1(recebido));
    if (opcoes.silencio)
        return;
    if (!opcoes.derrubaNoComando.isEmpty() && recebido == opcoes.derrubaNoComando) {
        // With derrubadas at 2 the command closes the link twice; then the switch turns itself off
        // and the count returns to 1.
        if (--opcoes.derrubadas <= 0) {
            opcoes.derrubaNoComando.clear();
            opcoes.derrubadas = 1;
        }
        // After the receiving handler has returned.
        QTimer::singleShot(0, this, [this] {
            if (desconecta)
                desconecta();
        });
        return;
    }

    QByteArray cmd = recebido;
    // An "R" written without a line end just before a command (opening a port or a socket)
    // resets the collector and is not part of the command.
    if (cmd.endsWith("ATT")) {
        if (opcoes.respondeIdentificacao)
            responde(opcoes.identificacao);
        return;
    }
    if (cmd == "R") {
        // Aborting drops the replies still queued, so the abort reply is the next thing sent.
        m_fila.clear();
        m_timer.stop();
        if (opcoes.abortarRespondeTarde)
            m_respostaAbortarRetida = opcoes.respostaAbortar;
        else
            bruto(opcoes.respostaAbortar + '\r');
        return;
    }
    if (!m_respostaAbortarRetida.isEmpty()) {
        bruto(m_respostaAbortarRetida + '\r');
        m_respostaAbortarRetida.clear();
    }
    // The list is emptied as it is taken, so the late lines go out once.
    for (const QByteArray& l : std::exchange(m_linhaTardia, {}))
        bruto(l + '\r');
    while (cmd.size() > 1 && cmd.startsWith('R'))
        cmd.remove(0, 1);

    const auto digitos = [](const QByteArray& c) {
        if (c.size() != 6)
            return false;
        for (const char ch : c)
            if (ch < '0' || ch > '9')
                return false;
        return true;
    };

    // "O1" and four digits. The "00" pads those four to the six that digitos expects: "O12010" is
    // tested as "002010".
    const bool doisCanais = cmd.size() == 6 && cmd.startsWith("O1") && digitos("00" + cmd.mid(2));
    if (digitos(cmd) || doisCanais) {
        aquisicao(cmd, doisCanais);
    } else if (cmd.startsWith("NIVEL")) {
        // The digit in the command counts inputs from 0, so "NIVEL2" checks the gain of input 3.
        // Without a digit the input is 0 and the normal level reply is sent.
        const int entrada = cmd.size() > 5 ? cmd[5] - '0' + 1 : 0;
        responde(entrada >= 1 && entrada <= 8 && m_ganho[entrada] > opcoes.ganhoMaximoNivel ? QByteArray("OVER")
                                                                                           : opcoes.nivel);
    } else if (cmd.startsWith("CABO")) {
        responde(opcoes.cabo);
    } else if (cmd == "CPM") {
        const QByteArray periodo = opcoes.respostasCpm.isEmpty() ? opcoes.periodoCpm : opcoes.respostasCpm.takeFirst();
        if (!periodo.isEmpty())
            responde("CPM=" + periodo);
    } else if (cmd == "TEMP") {
        responde("TEMP" + opcoes.temperatura);
    } else if (cmd == "BAT") {
        responde("BAT=" + opcoes.bateria);
    } else if (cmd.startsWith("SW=")) {
        responde("CMD_OK");
    } else if (cmd.startsWith('I') && cmd.size() == 3) {
        const int entrada = cmd[1] - '0';
        // Rounds down to the odd input of the pair: 5 and 6 both give 5.
        if (entrada >= 1 && entrada <= 8)
            m_par = (entrada - 1) / 2 * 2 + 1;
        responde("ICP OK");
    } else if (cmd.startsWith('G') && cmd.size() == 3) {
        const int entrada = cmd[1] - '0';
        if (entrada >= 1 && entrada <= 8) {
            m_ganho[entrada] = cmd[2] - '0';
            m_par = (entrada - 1) / 2 * 2 + 1;
        }
        responde("GANHO OK");
    } else if (comandoRota(cmd)) {
        // a route collector's command
    } else {
        responde("CMD_ERRO");
    }
}

// Replies in the order echo, overload, progress, "CONVERTENDO", samples, speed, "PRONTO". The
// switches cut this sequence short or replace steps of it.
void FakeCollector::aquisicao(const QByteArray& cmd, bool doisCanais)
{
    const char c = cmd[0], n = cmd[1], f = cmd[2], p = cmd[3], k = cmd[4];
    char g = cmd[5];
    const bool ecoErrado = opcoes.ecosErrados > 0;
    if (ecoErrado) {
        --opcoes.ecosErrados;
        // One digit lower, or '1' in place of '0', so the echo always differs. The overload check
        // below still uses the digit that was sent.
        g = g > '0' ? char(g - 1) : char(g + 1);
    }
    responde(QByteArray("E=") + c + " N=" + n + " F=" + f + " P=" + p + " K=" + k + " G=" + g);
    if (opcoes.mediasMudas > 0) {
        --opcoes.mediasMudas;
        return;
    }
    if (opcoes.mudoAposEco)
        return;
    if (cmd[5] - '0' > opcoes.ganhoMaximoDados)
        responde("OVER");
    // Never reaches 100: three lines report 25, 50 and 75.
    for (int i = 1; i <= opcoes.linhasProgresso; ++i)
        responde("P=" + QByteArray::number(i * 100 / (opcoes.linhasProgresso + 1)));
    responde("CONVERTENDO");
    const bool marcas = k == '1';
    QByteArray linha;
    if (!opcoes.amostrasProgramadas.isEmpty())
        linha = opcoes.amostrasProgramadas.takeFirst();
    else if (doisCanais)
        linha = linhaDoisCanais(p - '0', marcas, m_par);
    else
        linha = linhaAmostras(p - '0', marcas, opcoes.cossenos.isEmpty() ? 0 : c - '0' + 1);
    if (ecoErrado && opcoes.linhaTardia) {
        // The line and the end marker come only after the next command.
        if (!linha.isEmpty())
            m_linhaTardia << linha;
        m_linhaTardia << "PRONTO";
        return;
    }
    if (linha.isEmpty()) {
        // Left out.
    } else if (opcoes.partesAmostras <= 1) {
        responde(linha);
    } else {
        // A slow link: the line arrives in blocks, each after the reply pause.
        const QByteArray bloco = linha + '\r';
        // Rounded up so that no more than the requested number of blocks results: 2049 bytes in 4
        // parts give 513, 513, 513 and 510.
        const qsizetype parte = (bloco.size() + opcoes.partesAmostras - 1) / opcoes.partesAmostras;
        for (qsizetype i = 0; i < bloco.size(); i += parte)
            bruto(bloco.mid(i, parte));
    }
    if (marcas)
        responde("CPM=" + opcoes.periodoCpm);
    responde("PRONTO");
}

} // namespace koru::teste
