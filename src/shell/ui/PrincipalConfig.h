#pragma once
// The main window as the configuration document and the command file see it: its fields,
// channel windows, link fields and menus, and dialogs. The main window owns one.
#include "device/LinkColetor.h"
#include "shell/ComandoExterno.h"
#include "shell/DocumentoConfig.h"

#include <optional>

namespace koru {

class TFormMain;
class TFrmCanal;

class TPrincipalConfig final : public IPrincipalConfig, public IComandosExternos {
public:
    explicit TPrincipalConfig(TFormMain& principal) : m(principal) {}

    // ---- IJanelasConfig --------------------------------------------------------------------
    int QuantidadeJanelas() const override;
    bool NovaJanela() override;
    bool FechaJanela(int i) override;
    bool AbreConfigCanal(int i, const Json& canal, const QString& enderArquivoAudio, QStringList& avisos) override;

    // ---- IPrincipalConfig -------------------------------------------------------------------
    QString DiretorioBase() const override;
    QString DiretorioDashBoard() const override;
    QString DiretorioDados() const override;
    bool SelecionaDiretorioDados(const QString& pasta) override;
    QString NomeConfig() const override;
    void SetNomeConfig(const QString& nome) override;
    QString NomeArquivoAlarmes() const override;
    void SetNomeArquivoAlarmes(const QString& nome) override;
    bool MudouConfig() const override;
    void SetMudouConfig(bool mudou) override;
    void SetAbrindoConfig(bool abrindo) override;
    bool Adquirindo() const override;
    void TrocaConfig() override;
    TConexaoConfig Conexao() const override;
    void SetConexao(const TConexaoConfig& c) override;
    std::optional<Json> SalvaConfigCanal(int i, bool overWriteHst) override;
    TCanalSalvar PreparaCanal(int i) override;
    void MontaNomesAbas() override;
    void IniciaAbertura() override;
    void ConcluiAbertura() override;
    QString DialogoSalvarConfig(const QString& pasta, const QString& nomeProposto) override;
    QString DialogoAbrirConfig(const QString& pasta) override;
    void MostraArvoreDados() override;
    void MostraCanalSemNome(int i) override;
    void ConcluiSalvarComo() override;
    void RecentesMudaram() override;
    void HabilitaSalvaConfig() override;

    // ---- IComandosExternos ------------------------------------------------------------------
    void AbreRota(const QString& caminho) override;
    void SoltaLerTodosCanais() override;
    bool AdquireESalva(QString* motivo) override;

private:
    TFrmCanal& janela(int i) const;

    TFormMain& m;
    // The link that the document being opened chose; none: the link stays as it is.
    std::optional<koru::Conexao> m_conexaoLida;
};

} // namespace koru
