/*
 * Takes the file's permissions and two capability bits away on construction, gives them back in
 * reverse order on destruction, and checks the effect by really opening the file. Capabilities
 * belong to a thread, so the object must be destroyed on the thread that created it.
 */
#include "support/ArquivoSemLeitura.h"

#include <QFile>

#include <fcntl.h>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace koru::teste {

namespace {

constexpr unsigned kLerQualquer = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);

bool capacidades(__user_cap_data_struct (&dados)[2], bool grava)
{
    // Version 3 splits each set over two 32-bit words, hence the array of two; pid 0 means the
    // calling thread.
    __user_cap_header_struct cabecalho{_LINUX_CAPABILITY_VERSION_3, 0};
    return ::syscall(grava ? SYS_capset : SYS_capget, &cabecalho, dados) == 0;
}

} // namespace

ArquivoSemLeitura::ArquivoSemLeitura(const QString& path) : m_path(path), m_permissoes(QFile::permissions(path))
{
    QFile::setPermissions(m_path, {});
    __user_cap_data_struct dados[2] = {};
    // Without either bit, or if the change fails, m_capacidades stays false and the destructor
    // leaves the capabilities alone.
    if (capacidades(dados, false) && (dados[0].effective & kLerQualquer)) {
        m_efetivas[0] = dados[0].effective;
        m_efetivas[1] = dados[1].effective;
        dados[0].effective &= ~kLerQualquer;
        m_capacidades = capacidades(dados, true);
    }
}

ArquivoSemLeitura::~ArquivoSemLeitura()
{
    if (m_capacidades) {
        __user_cap_data_struct dados[2] = {};
        // Reads the current sets first so that only the effective one changes; it can be raised
        // again because the permitted set was never reduced.
        if (capacidades(dados, false)) {
            dados[0].effective = m_efetivas[0];
            dados[1].effective = m_efetivas[1];
            capacidades(dados, true);
        }
    }
    QFile::setPermissions(m_path, m_permissoes);
}

bool ArquivoSemLeitura::ativo() const
{
    const int fd = ::open(QFile::encodeName(m_path).constData(), O_RDONLY);
    // Any failure to open counts, a missing file included.
    if (fd < 0)
        return true;
    ::close(fd);
    return false;
}

} // namespace koru::teste
