-- The catalog file: the maker's models and the texts and pictures that go with them.
-- The program only reads it. Text compares without regard to case.
-- The rows come from the generated 10_*.sql to 90_*.sql (tools/catalog/gen_catalog.py).

CREATE TABLE tblAppMaster (
  App         VARCHAR(3)   COLLATE NOCASE NOT NULL PRIMARY KEY,
  Description VARCHAR(100) COLLATE NOCASE
);

-- Volumes in US gallons, dimensions and connections in inches, pressures in psi,
-- temperatures in deg F, weights in lbs. A package's TankOD is its width, OAL its height.
CREATE TABLE tblModelMaster (
  ModelDscrptn     VARCHAR(50) COLLATE NOCASE NOT NULL PRIMARY KEY,
  App              VARCHAR(3)  COLLATE NOCASE,
  Class            VARCHAR(10) COLLATE NOCASE,
  TankVolume       DOUBLE,
  AcceptanceVolume DOUBLE,
  TankOD           DOUBLE,
  OAL              DOUBLE,
  TankSysConn      DOUBLE,
  SysConnStd       VARCHAR(30) COLLATE NOCASE,
  SysConnType      VARCHAR(30) COLLATE NOCASE,
  Shell            VARCHAR(50) COLLATE NOCASE,
  Bladder          VARCHAR(50) COLLATE NOCASE,
  ASME             BIT,
  Finish           VARCHAR(50) COLLATE NOCASE,
  MaxTemp          DOUBLE,
  TankWkPressure   DOUBLE,
  MinSysPressure   DOUBLE,
  Precharge        DOUBLE,
  MakeUpCapacity   DOUBLE,
  PumpHp           DOUBLE,
  ShipWeight       DOUBLE,
  Clearance        VARCHAR(30) COLLATE NOCASE,
  NSF              VARCHAR(1)  COLLATE NOCASE,
  IAPMO            VARCHAR(1)  COLLATE NOCASE,
  TankDraw         VARCHAR(20) COLLATE NOCASE,
  Submittal        VARCHAR(10) COLLATE NOCASE
);
CREATE INDEX idxModelClass ON tblModelMaster (Class);
CREATE INDEX idxModelApp ON tblModelMaster (App);
-- The catalog search looks for the smallest fitting volume of a class; the first index
-- also holds the figures the search compares, so its scan never reads the table.
CREATE INDEX idxModelClassAcceptance ON tblModelMaster (Class, AcceptanceVolume, TankVolume, TankSysConn);
CREATE INDEX idxModelClassVolume ON tblModelMaster (Class, TankVolume);

CREATE TABLE tblSpecMaster (
  Submittal    VARCHAR(10) COLLATE NOCASE NOT NULL PRIMARY KEY,
  Spec1 TEXT, Spec2 TEXT, Spec3 TEXT, Spec4 TEXT, Spec5 TEXT,
  Spec6 TEXT, Spec7 TEXT, Spec8 TEXT, Spec9 TEXT, Spec10 TEXT,
  LastLine     TEXT,
  Description1 TEXT,
  Description2 TEXT,
  Description3 TEXT,
  Report       VARCHAR(20) COLLATE NOCASE
);

CREATE TABLE tblPipeMaster (
  PipeIndex   VARCHAR(20) COLLATE NOCASE NOT NULL PRIMARY KEY,
  MetricIndex VARCHAR(20) COLLATE NOCASE,
  Schedule    VARCHAR(5)  COLLATE NOCASE,
  ID          DOUBLE,
  TransArea   DOUBLE
);

-- Net expansion of water: rows by maximum temperature, columns by fill temperature (deg F).
CREATE TABLE tblExpFactor (
  SOTMax DOUBLE NOT NULL PRIMARY KEY,
  "40" DOUBLE, "45" DOUBLE, "50" DOUBLE, "55" DOUBLE, "60" DOUBLE, "65" DOUBLE, "70" DOUBLE,
  "75" DOUBLE, "80" DOUBLE, "85" DOUBLE, "90" DOUBLE, "95" DOUBLE, "100" DOUBLE
);

-- Shock arrestor pressure factor: rows by shock pressure step, columns by static pressure step (psig).
CREATE TABLE tblPressureFactor (
  SOPMax DOUBLE NOT NULL PRIMARY KEY,
  "20" DOUBLE, "30" DOUBLE, "40" DOUBLE, "50" DOUBLE, "60" DOUBLE,
  "70" DOUBLE, "80" DOUBLE, "90" DOUBLE, "100" DOUBLE, "110" DOUBLE
);

CREATE TABLE tblFractionConversion (
  DecimalValue DOUBLE NOT NULL PRIMARY KEY,
  Fraction     VARCHAR(10) COLLATE NOCASE
);

CREATE TABLE tblTankDrawMaster (
  TankDraw VARCHAR(20) COLLATE NOCASE NOT NULL PRIMARY KEY,
  X        INTEGER,
  Y        INTEGER,
  Ext      VARCHAR(5) COLLATE NOCASE
);

CREATE TABLE tblPostalCodes (
  PostalCode VARCHAR(10) COLLATE NOCASE NOT NULL PRIMARY KEY,
  RepID      VARCHAR(10) COLLATE NOCASE
);

CREATE TABLE tblRepMaster (
  RepID       VARCHAR(10)  COLLATE NOCASE NOT NULL PRIMARY KEY,
  CompanyName VARCHAR(100) COLLATE NOCASE,
  Address1    VARCHAR(100) COLLATE NOCASE,
  City        VARCHAR(50)  COLLATE NOCASE,
  State       VARCHAR(20)  COLLATE NOCASE,
  PostalCode  VARCHAR(10)  COLLATE NOCASE,
  PhoneNo     VARCHAR(30)  COLLATE NOCASE,
  FAXNo       VARCHAR(30)  COLLATE NOCASE
);
