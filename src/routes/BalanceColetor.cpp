/*
 * Turns the job files a collector left in a folder into calibration files, computes each one and
 * stores its result. EscreveCalBalColetor converts one job; Files_To_Bal runs over the folder and
 * drives an IBalanceColetor through open, compute, initial state, refinement and save. That order
 * matters, because the steps work on the state the earlier ones left in the balancing object. The
 * object may be the windowless one built here or one the caller supplies. A job that fails adds a
 * line to the log and the loop goes on.
 */
#include "routes/BalanceColetor.h"

#include "balancing/Balanceamento.h"
#include "core/Geral.h"
#include "platform/IniFile.h"
#include "platform/SafePath.h"
#include "platform/Translate.h"

#include <QDir>

namespace koru {

namespace {

// Holds one TBalanceamento for its whole life, so each AbreCalBal must come before the computation
// of that job. The same base folder serves opening and saving.
class BalanceSemJanela : public IBalanceColetor {
public:
    explicit BalanceSemJanela(QString base) : m_base(std::move(base)) {}
    bool AbreCalBal(const QString& arq, QString* erro) override { return m_b.AbreCalBal(arq, m_base, erro); }
    bool CalculaBalanceamento(QString* motivo) override
    {
        std::optional<TFalhaValidacao> falha;
        const ResultadoCalculo r = m_b.CalculaBalanceamento(&falha);
        if (r == ResultadoCalculo::Calculado)
            return true;
        // The reason is the validation message when the computation supplied one, otherwise the
        // general text about the machine's weak reaction. motivo may be null.
        if (motivo)
            *motivo = falha ? falha->Mensagem : tr_("Pouca Reação da Máquina");
        return false;
    }
    bool DefineInicial() override
    {
        m_b.DefineInicial();
        return true;
    }
    bool RefinaManual() override { return m_b.Refina(m_b.Residuo(1), m_b.Residuo(2)); }
    bool SalvaBalDados(const QString& arq, QString* erro) override { return m_b.SalvaBalDados(arq, m_base, erro); }

private:
    QString m_base;
    TBalanceamento m_b;
};

} // namespace

std::unique_ptr<IBalanceColetor> CriaBalanceSemJanela(const QString& base)
{
    return std::make_unique<BalanceSemJanela>(base);
}

bool EscreveCalBalColetor(const QString& arquivoJob, const QString& pastaBal, QString* nome, QString* erro)
{
    const IniFile job(arquivoJob);
    const QString Dados = QStringLiteral("Dados");
    *nome = job.ReadString(Dados, QStringLiteral("Nome")).trimmed();
    // The name becomes part of a path here and again in Files_To_Bal, so it is checked before a
    // path is built from it. nome is already filled when this fails.
    if (!nomeSeguro(*nome)) {
        *erro = tr_("Nome inválido recebido do coletor") + QStringLiteral(": ") + *nome;
        return false;
    }
    // Measured values get their decimal separator adjusted on the way; the date and the DivP1 and
    // DivP2 values are copied as they stand.
    const auto valor = [&](const char* chave) {
        QString v = job.ReadString(Dados, QString::fromLatin1(chave));
        AjustaSeparadorDecimal(v);
        return v;
    };
    IniFile cal;
    const QString arq = QDir(pastaBal).filePath(*nome + QStringLiteral(".CalBal"));
    // Loading first keeps the keys of an earlier file that are not written below.
    if (!cal.load(arq, erro))
        return false;
    const QString Q = QStringLiteral("Qualidade"), B = QStringLiteral("Balanceamento"), M = QStringLiteral("massa"),
                  G = QStringLiteral("Gramas"), V = QStringLiteral("Vetores");
    cal.WriteString(Dados, QStringLiteral("Data"), job.ReadString(Dados, QStringLiteral("Data")));
    cal.WriteString(Q, QStringLiteral("PesoRotor"), valor("PesoRotor"));
    cal.WriteString(Q, QStringLiteral("IsoG"), valor("ClasseISOG"));
    cal.WriteString(Q, QStringLiteral("RPMRotor"), valor("RPM_Rotor"));
    cal.WriteString(B, QStringLiteral("RPMRef"), valor("RPM_Bal"));
    const bool umPlano = job.ReadString(Dados, QStringLiteral("UmPlano")).trimmed() == QLatin1String("1");
    // Planos is the inverse of UmPlano: "1" gives false, while another text or a missing key gives
    // true.
    cal.WriteBool(B, QStringLiteral("Planos"), !umPlano);
    if (umPlano)
        cal.WriteString(B, QStringLiteral("Mancal1"), QStringLiteral("1"));
    // The job has a single radius and a single trial mass, so both planes receive the same value,
    // each with angle 0.
    cal.WriteString(M, QStringLiteral("RaioP1"), valor("Raio_Rotor"));
    cal.WriteString(M, QStringLiteral("RaioP2"), valor("Raio_Rotor"));
    cal.WriteString(M, QStringLiteral("PesoP1"), valor("Massa_Teste"));
    cal.WriteString(M, QStringLiteral("PesoP2"), valor("Massa_Teste"));
    cal.WriteString(M, QStringLiteral("AnguloP1"), QStringLiteral("0"));
    cal.WriteString(M, QStringLiteral("AnguloP2"), QStringLiteral("0"));
    cal.WriteString(M, QStringLiteral("DivP1"), job.ReadString(Dados, QStringLiteral("DivP1")));
    cal.WriteString(M, QStringLiteral("DivP2"), job.ReadString(Dados, QStringLiteral("DivP2")));
    for (const char* k : {"Inicial1", "Inicial2", "Final1", "Final2"})
        cal.WriteString(G, QString::fromLatin1(k), valor(k));
    cal.WriteString(G, QStringLiteral("Ideal1"), valor("Massa_Qualidade"));
    cal.WriteString(G, QStringLiteral("Ideal2"), valor("Massa_Qualidade"));
    cal.WriteBool(Q, QStringLiteral("Iso"), true);
    // Builds 4 x 2 x 2 = 16 keys, from "Plano1SM Amp" to "Plano2Ref Fase". Job and calibration
    // file use the same key text, only the section differs.
    for (const char* plano : {"SM", "M1", "M2", "Ref"})
        for (const char* p : {"1", "2"})
            for (const char* parte : {" Amp", " Fase"}) {
                const QString chave = QStringLiteral("Plano") + QLatin1String(p) + QLatin1String(plano) + QLatin1String(parte);
                QString v = job.ReadString(Dados, chave);
                AjustaSeparadorDecimal(v);
                cal.WriteString(V, chave, v);
            }
    return cal.saveAs(arq, erro);
}

QStringList Files_To_Bal(const QString& pasta, const QString& pastaBal, const QString& pastaDadosBal,
                         IBalanceColetor& balance)
{
    QStringList log;
    QStringList jobs;
    for (const QString& n : QDir(pasta).entryList(QDir::Files | QDir::Hidden))
        if (n.endsWith(QLatin1String(".TXT"), Qt::CaseInsensitive) && !n.startsWith(QLatin1Char('.')))
            jobs << n;
    // The order is that of texts, not numbers: "10.TXT" comes before "2.TXT".
    std::sort(jobs.begin(), jobs.end());
    for (const QString& j : jobs) {
        QString nome, erro;
        QDir().mkpath(pastaBal);
        if (!EscreveCalBalColetor(QDir(pasta).filePath(j), pastaBal, &nome, &erro)) {
            log << j + QStringLiteral(": ") + erro;
            continue;
        }
        const QString cal = QDir(pastaBal).filePath(nome + QStringLiteral(".CalBal"));
        if (!balance.AbreCalBal(cal, &erro)) {
            log << nome + QStringLiteral(": ") + erro;
            continue;
        }
        QString motivo;
        if (!balance.CalculaBalanceamento(&motivo)) {
            log << nome + QStringLiteral(": ") + motivo;
            continue;
        }
        // Reached only after a successful computation; the initial state is set before the
        // refinement reads the residuals.
        balance.DefineInicial();
        balance.RefinaManual();
        QDir().mkpath(pastaDadosBal);
        if (!balance.SalvaBalDados(QDir(pastaDadosBal).filePath(nome + QStringLiteral(".BalDados")), &erro))
            log << nome + QStringLiteral(": ") + erro;
    }
    return log;
}

} // namespace koru
