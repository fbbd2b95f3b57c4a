#include "data/TableLoaders.h"

namespace data {

TableLoaders DefaultTableLoaders() {
  TableLoaders loaders;
  // Each file loader, once written, goes into its hook here, for example
  //   loaders.magic = [] { Loader::MagicLoader::LoadMagic(); };
  // Until then the tables concerned stay empty.
  return loaders;
}

}  // namespace data
