// SPDX-License-Identifier: MIT
/// \file
/// The sequence containers and queues of OrvanBase.
///
/// Every container shares the cursor-based interface of OvDynArrayBase:
///
/// \code
///   OvDynArray<int> a;
///   a.Append(3);
///   a.Append(1);
///   a.Sort(true);
///   for (a.MoveToFirst(); !a.IsOut(); a.MoveToNext())
///       use(a.GetCurData());
/// \endcode

#ifndef ORVANBASE_OVCONTAINERS_H
#define ORVANBASE_OVCONTAINERS_H

#include "containers/OvArray.h"
#include "containers/OvDList.h"
#include "containers/OvDynArray.h"
#include "containers/OvDynArrayBase.h"
#include "containers/OvDynPArray.h"
#include "containers/OvList.h"
#include "containers/OvListQuene.h"
#include "containers/OvOwnedEntry.h"
#include "containers/OvOwningList.h"
#include "containers/OvPDList.h"
#include "containers/OvPDListQuene.h"
#include "containers/OvPXList.h"
#include "containers/OvQuene.h"
#include "containers/OvXList.h"

#endif // ORVANBASE_OVCONTAINERS_H
