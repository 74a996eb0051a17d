-- The user file: jobs, tanks, names, settings and the user's representative.
-- Text compares without regard to case, as the program has always expected.
-- Numeric fields default to 0; dates are ISO-8601 text.
-- The layout's version: the program upgrades an older file at start-up and refuses a newer one
-- (src/shell/userschema.h). Change a table here only together with a new version and its step.
PRAGMA user_version = 1;

CREATE TABLE tblJobHeader (
  JobID        VARCHAR(50)  COLLATE NOCASE NOT NULL PRIMARY KEY,
  JobDscrptn   VARCHAR(100) COLLATE NOCASE,
  Engineer     VARCHAR(50)  COLLATE NOCASE,
  Contractor   VARCHAR(50)  COLLATE NOCASE,
  JobInfo      VARCHAR(255) COLLATE NOCASE,
  DateCreated  DATETIME
);

CREATE TABLE tblJobData (
  TankID             VARCHAR(60) COLLATE NOCASE NOT NULL PRIMARY KEY,
  JobID              VARCHAR(50) COLLATE NOCASE,
  TankNo             INTEGER DEFAULT 0,
  DateCreated        DATETIME,
  TankClass          VARCHAR(10) COLLATE NOCASE,
  AtmPressure        DOUBLE DEFAULT 0,
  SOPMin             DOUBLE DEFAULT 0,
  SOPMax             DOUBLE DEFAULT 0,
  SOTMin             DOUBLE DEFAULT 0,
  SOTMax             DOUBLE DEFAULT 0,
  SysFluidType       VARCHAR(30) COLLATE NOCASE,
  TotSysVolume       DOUBLE DEFAULT 0,
  RequiredVolume     DOUBLE DEFAULT 0,
  RequiredAcceptance DOUBLE DEFAULT 0,
  PipeIndex          VARCHAR(20) COLLATE NOCASE,
  PipeLength         DOUBLE DEFAULT 0,
  FlowRate           DOUBLE DEFAULT 0,
  FlowPressure       DOUBLE DEFAULT 0,
  StaticPressure     DOUBLE DEFAULT 0,
  ShockPressure      DOUBLE DEFAULT 0,
  WaterVelocity      DOUBLE DEFAULT 0,
  KineticEnergy      DOUBLE DEFAULT 0,
  TotalKineticEnergy DOUBLE DEFAULT 0,
  ModelNo            VARCHAR(50) COLLATE NOCASE,
  Qty                INTEGER DEFAULT 0,
  LeakLoad           DOUBLE DEFAULT 0,
  PumpRunTime        DOUBLE DEFAULT 0,
  TagID01 VARCHAR(11) COLLATE NOCASE, TagID02 VARCHAR(11) COLLATE NOCASE,
  TagID03 VARCHAR(11) COLLATE NOCASE, TagID04 VARCHAR(11) COLLATE NOCASE,
  TagID05 VARCHAR(11) COLLATE NOCASE, TagID06 VARCHAR(11) COLLATE NOCASE,
  TagID07 VARCHAR(11) COLLATE NOCASE, TagID08 VARCHAR(11) COLLATE NOCASE,
  TagID09 VARCHAR(11) COLLATE NOCASE, TagID10 VARCHAR(11) COLLATE NOCASE
);
CREATE INDEX idxJobDataJobID ON tblJobData (JobID);

CREATE TABLE tblUser (
  PostalCode        VARCHAR(10) COLLATE NOCASE,
  FirstPostalCode   VARCHAR(10) COLLATE NOCASE,
  DefaultEngineer   VARCHAR(50) COLLATE NOCASE,
  DefaultContractor VARCHAR(50) COLLATE NOCASE,
  DefaultPSIa       DOUBLE DEFAULT 14.7
);

CREATE TABLE tblEngineer (
  fldName VARCHAR(50) COLLATE NOCASE NOT NULL PRIMARY KEY
);

CREATE TABLE tblContractor (
  fldName VARCHAR(50) COLLATE NOCASE NOT NULL PRIMARY KEY
);

-- The user's own representative (one row).
CREATE TABLE tblRepMaster (
  UserPostalCode VARCHAR(10)  COLLATE NOCASE,
  CompanyName    VARCHAR(100) COLLATE NOCASE,
  Address1       VARCHAR(100) COLLATE NOCASE,
  Address2       VARCHAR(100) COLLATE NOCASE,
  PhoneNo        VARCHAR(30)  COLLATE NOCASE,
  FAXNo          VARCHAR(30)  COLLATE NOCASE,
  "Default"      BIT DEFAULT 0
);

CREATE TABLE tblFirstTime (
  FirstTime INTEGER DEFAULT 0,
  "Convert" INTEGER DEFAULT 0
);
INSERT INTO tblFirstTime (FirstTime, "Convert") VALUES (0, 0);

-- Scratch rows of the schedule report, one per unit of the current job.
CREATE TABLE tblSchedule (
  TagID   VARCHAR(20) COLLATE NOCASE,
  TankID  VARCHAR(60) COLLATE NOCASE,
  TankOD  VARCHAR(20) COLLATE NOCASE,
  OAL     VARCHAR(20) COLLATE NOCASE,
  TankVol DOUBLE DEFAULT 0,
  App     VARCHAR(10) COLLATE NOCASE
);
